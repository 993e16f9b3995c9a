// A rider's actions and the tables kept per action and per rider.
#pragma once

#include <array>
#include <cstddef>

namespace kivora {

// What a rider can be told to do, in the key file's order.
enum class Action : int { left, right, jump, crouch, speed };
constexpr int actionCount = 5;
constexpr std::array<Action, actionCount> allActions = {Action::left, Action::right, Action::jump, Action::crouch,
                                                        Action::speed};

// A value per action, indexed by an Action only, so that an int cannot stand in for one.
template <class T>
struct PerAction {
  std::array<T, actionCount> byAction{};
  constexpr T& operator[](Action a) { return byAction[std::size_t(a)]; }
  constexpr const T& operator[](Action a) const { return byAction[std::size_t(a)]; }
  bool operator==(const PerAction&) const = default;
};

// Riders are numbered 1 and 2 (as shown, recorded and sent); tables by rider are 0-based.
constexpr int maxPlayers = 2;
constexpr std::size_t playerIndex(int playerNo) { return std::size_t(playerNo - 1); }
constexpr bool isPlayerNo(int playerNo) { return playerNo >= 1 && playerNo <= maxPlayers; }

}  // namespace kivora
