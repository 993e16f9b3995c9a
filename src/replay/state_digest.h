// One number for the state of a running game: the mode machine, the menus with
// the key bindings and the hiscores, every record of the world lists and the
// world's shared state. Two runs that agree on it agree on everything a player
// could see or keep. Recorded runs and their replays compare it.
//
// Every digested record names its fields once, in the order they are hashed
// (recordings hold digests, so the order never changes), with DIGEST_FIELDS
// beside the digest of its owner; the fields kept out are named with
// DIGEST_FIELDS_LEFT_OUT, with the reason. DIGEST_TAKES_EVERY_FIELD then fails
// the build when the record gains a field that neither list names, or when the
// two lists name one field twice (which a count alone would let a forgotten
// field hide behind).
//
// The mode machine's values are the main loop's; it hashes them first, then
// hands the digest the menus and the world in this order.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/actions.h"
#include "core/record_list.h"
#include "replay/field_count.h"

namespace kivora {

struct MenuState;
struct TextLabel;
struct World;

// Stands where a record was once a table row with an unused column 0: the
// recorded digests hold that column's value, so it is hashed still; it names
// no field.
template <class T>
struct FormerColumn {
  T value{};
};
// Stands before a table by rider that was once indexed from 1: the recorded
// digests hold its unused row 0, so an empty row is hashed first.
template <class T, std::size_t N>
struct AfterFormerRow {
  const std::array<T, N>& rows;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class T, std::size_t N>
AfterFormerRow(const std::array<T, N>&) -> AfterFormerRow<T, N>;
// Takes any `fields` list; only asked whether a record has one.
struct AnyFields {
  template <class... A>
  int operator()(const A&...) const {
    return 0;
  }
};

template <class T>
concept DigestedRecord = requires(const T& r) {
  fields(r, AnyFields{});
};

// 64-bit FNV-1a over the values in a fixed order; floats by their bits, flags
// and named values as the ints they were first recorded as.
class StateDigest {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  StateDigest& operator<<(int v) {
    std::int32_t x = v;
    bytes(&x, sizeof x);
    return *this;
  }
  StateDigest& operator<<(bool v) { return *this << int(v); }
  template <class E>
  requires std::is_enum_v<E> StateDigest& operator<<(E v) { return *this << int(v); }
  StateDigest& operator<<(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
    return *this;
  }
  StateDigest& operator<<(const std::string& s) {
    *this << int(s.size());
    bytes(s.data(), s.size());
    return *this;
  }
  template <class T>
  StateDigest& operator<<(const FormerColumn<T>& c) {
    return *this << c.value;
  }
  template <class T, std::size_t N>
  StateDigest& operator<<(const AfterFormerRow<T, N>& t) {
    return *this << T{} << t.rows;
  }
  // The actions were once numbered from 1: column 0 is hashed still.
  template <class T>
  StateDigest& operator<<(const PerAction<T>& a) {
    return *this << FormerColumn<T>{} << a.byAction;
  }
  template <class T, std::size_t N>
  StateDigest& operator<<(const std::array<T, N>& a) {
    for (const T& v : a) *this << v;
    return *this;
  }
  // A list: its length, then every record.
  template <class T>
  StateDigest& operator<<(const RecordList<T>& list) {
    *this << int(list.size());
    for (const T& record : list) *this << record;
    return *this;
  }
  // A record: its named fields in their order.
  template <DigestedRecord T>
  StateDigest& operator<<(const T& record) {
    fields(record, [this](const auto&... v) {
      (*this << ... << v);
      return 0;
    });
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// The source text of a record's two digest lists, kept by the macros below so
// that the build can check that no field is named twice.
struct DigestNames {
  std::string_view record;  // the name the list calls the record by (`p` of `p.x`)
  std::string_view list;    // the list as written
};

namespace detail {
constexpr bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
// The field paths (`x`, `hop.frame`) a list names through its record, in order.
template <class Out>
constexpr void eachFieldPath(DigestNames names, Out&& out) {
  const std::string_view s = names.list;
  const std::size_t n = names.record.size();
  for (std::size_t i = 0; i + n < s.size(); ++i) {
    if (s.substr(i, n) != names.record || s[i + n] != '.' || (i > 0 && (isNameChar(s[i - 1]) || s[i - 1] == '.')))
      continue;
    std::size_t end = i + n + 1;
    while (end < s.size() && (isNameChar(s[end]) || (s[end] == '.' && end + 1 < s.size() && isNameChar(s[end + 1]))))
      ++end;
    out(s.substr(i + n + 1, end - (i + n + 1)));
    i = end;
  }
}
// The same field, or one inside the other (`crash` and `crash.state`).
constexpr bool overlap(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  return b.substr(0, a.size()) == a && (b.size() == a.size() || b[a.size()] == '.');
}
constexpr std::string_view topName(std::string_view path) { return path.substr(0, path.find('.')); }
}  // namespace detail

// How many of the record's own fields the lists name: a sub-record whose fields are hashed apart
// (`p.crash.state`, `p.crash.timer`) is one field of the record.
constexpr std::size_t fieldsNamed(DigestNames a, DigestNames b = {}) {
  std::size_t count = 0;
  auto countNew = [&](std::string_view path, std::size_t before) {
    std::size_t at = 0;
    bool earlier = false;
    auto look = [&](std::string_view other) {
      if (at++ < before && detail::topName(other) == detail::topName(path)) earlier = true;
    };
    detail::eachFieldPath(a, look);
    detail::eachFieldPath(b, look);
    if (!earlier) ++count;
  };
  std::size_t index = 0;
  detail::eachFieldPath(a, [&](std::string_view path) { countNew(path, index++); });
  detail::eachFieldPath(b, [&](std::string_view path) { countNew(path, index++); });
  return count;
}

// True when `record`'s list hashes every field of its sub-record `member` apart, by the names of
// the sub-record's own list (`sub`).
constexpr bool hashesEveryPart(DigestNames record, std::string_view member, DigestNames sub) {
  bool every = true;
  detail::eachFieldPath(sub, [&](std::string_view part) {
    bool found = false;
    detail::eachFieldPath(record, [&](std::string_view path) {
      if (path.size() == member.size() + 1 + part.size() && path.substr(0, member.size()) == member &&
          path[member.size()] == '.' && path.substr(member.size() + 1) == part)
        found = true;
    });
    if (!found) every = false;
  });
  return every;
}

// True when no field path is named twice across the lists.
constexpr bool eachFieldNamedOnce(DigestNames a, DigestNames b = {}) {
  bool once = true;
  auto seen = [&](std::string_view name, DigestNames within, std::size_t upTo) {
    bool found = false;
    std::size_t at = 0;
    detail::eachFieldPath(within, [&](std::string_view other) {
      if (at++ < upTo && detail::overlap(other, name)) found = true;
    });
    return found;
  };
  std::size_t index = 0;
  detail::eachFieldPath(a, [&](std::string_view name) {
    if (seen(name, a, index++)) once = false;
  });
  index = 0;
  detail::eachFieldPath(b, [&](std::string_view name) {
    if (seen(name, a, std::size_t(-1)) || seen(name, b, index++)) once = false;
  });
  return once;
}

// `fields(record, v)` hands v the listed values in this order; the list's text is kept for the check.
#define DIGEST_FIELDS(Record, r, ...)   \
  template <class V>                    \
  auto fields(const Record& r, V&& v) { \
    return v(__VA_ARGS__);              \
  }                                     \
  [[maybe_unused]] constexpr DigestNames digestFieldNames(const Record*) { return {#r, #__VA_ARGS__}; }
// The fields left out of the digest, by name.
#define DIGEST_FIELDS_LEFT_OUT(Record, r, ...) \
  template <class V>                           \
  auto fieldsLeftOut(const Record& r, V&& v) { \
    return v(__VA_ARGS__);                     \
  }                                            \
  [[maybe_unused]] constexpr DigestNames digestLeftOutNames(const Record*) { return {#r, #__VA_ARGS__}; }

template <class T>
constexpr DigestNames leftOutNamesOf() {
  if constexpr (requires(const T* r) { digestLeftOutNames(r); })
    return digestLeftOutNames(static_cast<const T*>(nullptr));
  else
    return {};
}

// How many fields the two lists of a record name.
template <class T>
constexpr std::size_t namedFields() {
  return fieldsNamed(digestFieldNames(static_cast<const T*>(nullptr)), leftOutNamesOf<T>());
}

#define DIGEST_TAKES_EVERY_FIELD(T)                                                                        \
  static_assert(fieldCount<T>() == namedFields<T>(),                                                       \
                #T " has a field the state digest neither takes nor leaves out by name");                  \
  static_assert(eachFieldNamedOnce(digestFieldNames(static_cast<const T*>(nullptr)), leftOutNamesOf<T>()), \
                #T "'s digest lists name a field twice")
// A sub-record whose fields the record's list hashes apart, each where it stood before the record
// grouped them (the recordings hold that order): the sub-record's own DIGEST_FIELDS names its
// fields, and the build fails while the record's list leaves one of them out.
#define DIGEST_HASHES_APART(T, member)                                                               \
  static_assert(hashesEveryPart(digestFieldNames(static_cast<const T*>(nullptr)), #member,           \
                                digestFieldNames(static_cast<const decltype(T::member)*>(nullptr))), \
                #T "'s digest list leaves out a field of " #member)

// The menus' state, key bindings and hiscores included.
void digestMenus(StateDigest& d, const MenuState& menu);
// Every record of the world lists, then the world's shared state; the menus' labels are hashed
// among them, where the text list the menus shared with the heads-up display stood.
void digestWorld(StateDigest& d, const World& world, const RecordList<TextLabel>& menuLabels);

}  // namespace kivora
