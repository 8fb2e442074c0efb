#include "platform/db/paradox/KeyMap.h"

namespace {

std::uint32_t Hash(std::string_view key) {  // FNV-1a
  std::uint32_t hash = 2166136261u;
  for (const char c : key) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

void KeyMap::Reserve(std::size_t keys) {
  std::size_t slots = 16;
  while (3 * slots < 4 * keys) slots *= 2;
  if (slots > slots_.size()) Grow(slots);
}

std::size_t KeyMap::SlotOf(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.value == kEmpty) return slot;
    if (s.hash == hash && keyOf_(s.value, scratch_) == key) return slot;
  }
}

void KeyMap::Grow(std::size_t count) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(count, Slot{});
  const std::size_t mask = count - 1;
  for (const Slot& s : old) {
    if (s.value == kEmpty) continue;
    std::size_t slot = s.hash & mask;
    while (slots_[slot].value != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = s;
  }
}

bool KeyMap::Insert(std::string_view key, std::uint32_t value) {
  // At most three quarters full, so that a look-up meets a free slot soon.
  if (4 * (size_ + 1) > 3 * slots_.size()) Grow(slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint32_t hash = Hash(key);
  const std::size_t slot = SlotOf(key, hash);
  if (slots_[slot].value != kEmpty) return false;
  slots_[slot] = Slot{hash, value};
  ++size_;
  return true;
}

void KeyMap::Replace(std::string_view key, std::uint32_t value) {
  if (slots_.empty()) return;
  Slot& s = slots_[SlotOf(key, Hash(key))];
  if (s.value != kEmpty) s.value = value;
}

std::optional<std::uint32_t> KeyMap::Find(std::string_view key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& s = slots_[SlotOf(key, Hash(key))];
  if (s.value == kEmpty) return std::nullopt;
  return s.value;
}
