#pragma once
// A hash map from keys (byte strings) to numbers that keeps the first number given for each
// key (unless told to replace it): the exact-match look-up of find by key. It stores only each
// key's hash and number; the key of a number comes from its owner when two hashes meet (a row's
// key fields that the find keeps, say), so a map of every row of a table takes little memory
// beyond them. Portable: no Windows call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KeyMap {
 public:
  // The key of a number that the map holds, made in `scratch` if need be.
  using KeyOfValue = std::function<std::string_view(std::uint32_t value, std::string& scratch)>;
  explicit KeyMap(KeyOfValue keyOf) : keyOf_(std::move(keyOf)) {}

  // Makes room for this many keys at once (growing later stays possible).
  void Reserve(std::size_t keys);
  // Adds the key unless the map holds it already; answers whether it did.
  bool Insert(std::string_view key, std::uint32_t value);
  // Gives a key the map holds another number, whose key is the same.
  void Replace(std::string_view key, std::uint32_t value);
  std::optional<std::uint32_t> Find(std::string_view key) const;
  std::size_t Size() const { return size_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t value = kEmpty;
  };

  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;  // its slot or a free one
  void Grow(std::size_t slots);

  KeyOfValue keyOf_;
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  mutable std::string scratch_;
};
