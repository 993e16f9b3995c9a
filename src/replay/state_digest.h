// One number for the state of a running game: the mode machine, the menus with
// the key bindings and the hiscores, every record of the world lists and the
// world's shared state. Two runs that agree on it agree on everything a player
// could see or keep. Recorded runs and their replays compare it.
//
// The mode machine's values are the main loop's; it hashes them first, then
// hands the digest the menus and the world in this order.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace kivora {

struct MenuState;
struct World;

// 64-bit FNV-1a over the values in a fixed order; floats by their bits.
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
  template <class T, std::size_t N>
  StateDigest& operator<<(const std::array<T, N>& a) {
    for (const T& v : a) *this << v;
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// The menus' state, key bindings and hiscores included.
void digestMenus(StateDigest& d, const MenuState& menu);
// Every record of the world lists, then the world's shared state.
void digestWorld(StateDigest& d, const World& world);

}  // namespace kivora
