// One number for the state of a running game: the mode machine, the menus with
// the key bindings and the hiscores, every record of the world lists and the
// world's shared state. Two runs that agree on it agree on everything a player
// could see or keep. Recorded runs and their replays compare it.
//
// Every digested record names its fields once, in the order they are hashed
// (recordings hold digests, so the order never changes), in a `fields`
// function beside the digest of its owner; the fields kept out are named in
// `fieldsLeftOut`, with the reason. DIGEST_TAKES_EVERY_FIELD then fails the
// build when the record gains a field that neither list names.
//
// The mode machine's values are the main loop's; it hashes them first, then
// hands the digest the menus and the world in this order.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "core/record_list.h"
#include "replay/field_count.h"

namespace kivora {

struct MenuState;
struct World;

// Stands where a record was once a table row with an unused column 0: the
// recorded digests hold that column's value, so it is hashed still; it names
// no field.
template <class T>
struct FormerColumn {
  T value{};
};
template <class T>
constexpr bool isFormerColumn = false;
template <class T>
constexpr bool isFormerColumn<FormerColumn<T>> = true;

// Counts the fields a `fields` list hands over, at compile time.
struct CountFields {
  template <class... A>
  std::integral_constant<std::size_t, (std::size_t(!isFormerColumn<A>) + ... + 0)> operator()(const A&...) const {
    return {};
  }
};

template <class T>
concept DigestedRecord = requires(const T& r) {
  fields(r, CountFields{});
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

// How many fields the two lists of a record name.
template <class T>
constexpr std::size_t namedFields() {
  std::size_t n = decltype(fields(std::declval<const T&>(), CountFields{}))::value;
  if constexpr (requires(const T& r) { fieldsLeftOut(r, CountFields{}); })
    n += decltype(fieldsLeftOut(std::declval<const T&>(), CountFields{}))::value;
  return n;
}

#define DIGEST_TAKES_EVERY_FIELD(T)                  \
  static_assert(fieldCount<T>() == namedFields<T>(), \
                #T " has a field the state digest neither takes nor leaves out by name")

// The menus' state, key bindings and hiscores included.
void digestMenus(StateDigest& d, const MenuState& menu);
// Every record of the world lists, then the world's shared state.
void digestWorld(StateDigest& d, const World& world);

}  // namespace kivora
