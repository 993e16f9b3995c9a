// The number of fields of a plain record, at compile time: the most
// initialisers its brace initialisation takes, each standing in for any type.
#pragma once

#include <cstddef>

namespace kivora {

namespace detail {
struct AnyField {
  template <class T>
  operator T() const;  // never called: only asked whether it would convert
};
}  // namespace detail

template <class T, class... Taken>
constexpr std::size_t fieldCount() {
  if constexpr (requires { T{Taken{}..., detail::AnyField{}}; })
    return fieldCount<T, Taken..., detail::AnyField>();
  else
    return sizeof...(Taken);
}

}  // namespace kivora
