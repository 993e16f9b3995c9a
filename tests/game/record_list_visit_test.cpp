/*
 * Checks RecordList during visit(): removing the current record or a later one, nested visits,
 * clear() mid-visit, and records from append() starting at zero. A later record removed during the
 * visit is skipped. The current record stays writable until its visit ends. Visits see records in
 * insertion order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/record_list.h"

namespace kivora {
namespace {

struct Rec {
  int id = 0;
  int touched = 0;
};

TEST(RecordList, RemovingTheVisitedRecordKeepsItValidAndVisitsTheRestOnce) {
  RecordList<Rec> list;
  for (int i = 1; i <= 5; ++i) list.append().id = i;
  std::vector<int> seen;
  list.visit([&](Rec& r) {
    seen.push_back(r.id);
    if (r.id == 2 || r.id == 5) {
      list.remove(r);
      r.touched = 1;  // still valid until the visit ends
    }
    // With 2 already removed, the list is 1, 3, 4, 5, so begin() + 2 is record 4; 4 is skipped,
    // and the visit goes on to 5.
    if (r.id == 3) list.remove(*std::next(list.begin(), 2));  // a later one: record 4
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5}));
  std::vector<int> left;
  for (const Rec& r : list) left.push_back(r.id);
  EXPECT_EQ(left, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.size(), 2u);
}

TEST(RecordList, NestedVisitsAndClearDuringAVisit) {
  RecordList<Rec> list;
  for (int i = 1; i <= 3; ++i) list.append().id = i;
  int inner = 0;
  // Each of the 3 outer visits runs a full inner visit, so the count is 3 * 3 = 9.
  list.visit([&](Rec&) { list.visit([&](Rec&) { ++inner; }); });
  EXPECT_EQ(inner, 9);
  int visited = 0;
  list.visit([&](Rec&) {
    ++visited;
    // clear() during the first visit ends the visit after one record and leaves begin() equal to
    // end().
    list.clear();
  });
  EXPECT_EQ(visited, 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

TEST(RecordList, NewRecordsAreZeroAndKeepInsertionOrder) {
  RecordList<Rec> list;
  Rec& a = list.append();
  EXPECT_EQ(a.id, 0);
  a.id = 7;
  // The second record is copied in whole rather than zeroed; the order stays 7 then 8.
  list.append(Rec{8, 0});
  std::vector<int> ids;
  for (const Rec& r : list) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace kivora
