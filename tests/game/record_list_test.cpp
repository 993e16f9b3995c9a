/*
 * Checks RecordList's removal rules on Items numbered 1..n in append order. removeIf is tested
 * outside a visit and from inside one, where later records it removes are never reached. remove()
 * is tested on the record under visit, which stays writable. numbered() builds the lists, and
 * ids() reads their order back through iteration.
 */
#include "core/record_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivora {
namespace {

struct Item {
  int id = 0;
};

std::vector<int> ids(const RecordList<Item>& list) {
  std::vector<int> out;
  for (const Item& i : list) out.push_back(i.id);
  return out;
}

RecordList<Item> numbered(int n) {
  RecordList<Item> list;
  for (int i = 1; i <= n; ++i) list.append().id = i;
  return list;
}

TEST(RecordList, RemoveIfTakesNeighboursOutsideAndInsideAVisit) {
  RecordList<Item> list = numbered(6);
  // Removes both ends and a middle record in one pass: 1, 2 and 5 go, leaving 3, 4, 6.
  list.removeIf([](const Item& i) { return i.id <= 2 || i.id == 5; });
  EXPECT_EQ(ids(list), (std::vector<int>{3, 4, 6}));
  EXPECT_EQ(list.size(), 3u);

  std::vector<int> visited;
  list.visit([&](Item& i) {
    visited.push_back(i.id);
    // Removing 3 and 4 while visiting 3 means that 4 is never visited, while 6 still is.
    if (i.id == 3) list.removeIf([](const Item& j) { return j.id == 3 || j.id == 4; });
  });
  EXPECT_EQ(visited, (std::vector<int>{3, 6}));
  EXPECT_EQ(ids(list), (std::vector<int>{6}));
}

// A record removed during its own visit stays writable until the visit ends.
TEST(RecordList, VisitedRecordRemovedDuringItsVisitStaysValid) {
  RecordList<Item> list = numbered(3);
  std::vector<int> visited;
  list.visit([&](Item& i) {
    visited.push_back(i.id);
    if (i.id == 2) {
      list.remove(i);
      // The write after remove() must land in valid memory; the id of 20 never shows in the list
      // afterwards.
      i.id = 20;
    }
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ids(list), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace kivora
