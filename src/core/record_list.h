// An ordered list of plain records. A record may be removed while the list is
// being visited (a rock, a bird or a player removing itself): it stays valid
// until the outermost visit ends and is not visited again.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>

namespace kivora {

template <class T>
class RecordList {
  struct Node {
    T record;
    bool removed = false;
  };

 public:
  // Appends a record with every field zero and returns it.
  T& append() {
    nodes_.push_back(Node{T{}, false});
    ++size_;
    return nodes_.back().record;
  }
  T& append(const T& record) {
    nodes_.push_back(Node{record, false});
    ++size_;
    return nodes_.back().record;
  }

  void remove(const T& record) {
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (&it->record != &record || it->removed) continue;
      --size_;
      if (visiting_ > 0)
        it->removed = true;
      else
        nodes_.erase(it);
      return;
    }
  }

  // Removes every record that matches.
  template <class Pred>
  void removeIf(Pred pred) {
    // Marked first and erased after the walk, so the walk never steps on an erased node.
    ++visiting_;
    for (Node& n : nodes_)
      if (!n.removed && pred(n.record)) {
        n.removed = true;
        --size_;
      }
    if (--visiting_ == 0) purge();
  }

  void clear() {
    if (visiting_ > 0) {
      for (Node& n : nodes_) n.removed = true;
    } else {
      nodes_.clear();
    }
    size_ = 0;
  }

  // Visits every record in order; fn may remove the visited record (or any other).
  template <class Fn>
  void visit(Fn fn) {
    ++visiting_;
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
      if (!it->removed) fn(it->record);
    if (--visiting_ == 0) purge();
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Read-only walk over the live records (no removal during it).
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator(typename std::list<Node>::const_iterator it, typename std::list<Node>::const_iterator end)
        : it_(it), end_(end) {
      skip();
    }
    const T& operator*() const { return it_->record; }
    const T* operator->() const { return &it_->record; }
    const_iterator& operator++() {
      ++it_;
      skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

   private:
    void skip() {
      while (it_ != end_ && it_->removed) ++it_;
    }
    typename std::list<Node>::const_iterator it_, end_;
  };
  const_iterator begin() const { return const_iterator(nodes_.begin(), nodes_.end()); }
  const_iterator end() const { return const_iterator(nodes_.end(), nodes_.end()); }

 private:
  void purge() {
    for (auto it = nodes_.begin(); it != nodes_.end();) it = it->removed ? nodes_.erase(it) : std::next(it);
  }
  std::list<Node> nodes_;
  std::size_t size_ = 0;
  int visiting_ = 0;
};

}  // namespace kivora
