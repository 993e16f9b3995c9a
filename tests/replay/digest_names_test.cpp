// The build-time check that a digest list names each field once (DIGEST_TAKES_EVERY_FIELD).
#include <gtest/gtest.h>

#include "replay/state_digest.h"

namespace kivora {
namespace {

static_assert(eachFieldNamedOnce({"p",
                                  "p.x, p.y, float(p.hop.falling), FormerColumn<int>{}, p.hop.frame, p.hop.step"}));
static_assert(!eachFieldNamedOnce({"p", "p.x, p.y, p.x"}));
static_assert(!eachFieldNamedOnce({"p", "p.x, float(p.flag), p.y, float(p.flag)"}));
static_assert(!eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.a"}));
static_assert(!eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.c"}));
static_assert(eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.ab"}));
// Only paths through the record's own name count: `ow.a` and `w.a` differ.
static_assert(eachFieldNamedOnce({"w", "w.a, NamesAndScores{ow.a}"}));
// A sub-record named whole and by one of its fields is named twice.
static_assert(!eachFieldNamedOnce({"p", "p.crash.state, p.x, p.crash"}));
static_assert(!eachFieldNamedOnce({"p", "p.crash.state, p.x"}, {"p", "p.crash.state"}));

// A sub-record hashed apart counts as the one field of the record it is; a former column counts none.
static_assert(fieldsNamed({"p", "p.crash.state, p.x, FormerColumn<int>{}, p.crash.timer, p.hop"}) == 3);
static_assert(fieldsNamed({"w", "w.a, w.b.c"}, {"w", "w.d, w.b.e"}) == 3);
// Every field of the sub-record's own list must be hashed apart by the record's list.
static_assert(hashesEveryPart({"p", "p.crash.state, p.x, p.crash.timer"}, "crash", {"c", "c.state, c.timer"}));
static_assert(!hashesEveryPart({"p", "p.crash.state, p.x"}, "crash", {"c", "c.state, c.timer"}));
static_assert(!hashesEveryPart({"p", "p.crash.state, p.crashed.timer"}, "crash", {"c", "c.state, c.timer"}));

TEST(DigestNames, TheRecordsOwnListsNameEachFieldOnce) {
  SUCCEED() << "checked at compile time above and by DIGEST_TAKES_EVERY_FIELD";
}

}  // namespace
}  // namespace kivora
