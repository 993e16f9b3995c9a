// The build-time check that a digest list names each field once (DIGEST_TAKES_EVERY_FIELD).
#include <gtest/gtest.h>

#include "replay/state_digest.h"

namespace kivora {
namespace {

static_assert(eachFieldNamedOnce({"p", "p.x, p.y, float(p.hopFalling), FormerColumn<int>{}, p.hop.frame, p.hop.step"}));
static_assert(!eachFieldNamedOnce({"p", "p.x, p.y, p.x"}));
static_assert(!eachFieldNamedOnce({"p", "p.x, float(p.flag), p.y, float(p.flag)"}));
static_assert(!eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.a"}));
static_assert(!eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.c"}));
static_assert(eachFieldNamedOnce({"w", "w.a, w.b"}, {"w", "w.c, w.ab"}));
// Only paths through the record's own name count: `ow.a` and `w.a` differ.
static_assert(eachFieldNamedOnce({"w", "w.a, NamesAndScores{ow.a}"}));

TEST(DigestNames, TheRecordsOwnListsNameEachFieldOnce) {
  SUCCEED() << "checked at compile time above and by DIGEST_TAKES_EVERY_FIELD";
}

}  // namespace
}  // namespace kivora
