// Answers kept per runtime class for a sheet: the first classes met, up to a limit, each with the
// answer found for it. Entities of a handful of classes alternate, so the classes sit in a small
// open-addressed table indexed by bits of their record's address: a class kept is found in one
// or two probes, whatever order the classes come in. Class records live for the whole process,
// so an address names one class.
#ifndef EXTENSION_PERCLASSANSWERS_H
#define EXTENSION_PERCLASSANSWERS_H

#include <cstddef>
#include <cstdint>

class QxRxClass;

template <class Answer>
class PerClassAnswers {
 public:
  // The answer kept for the class, or null (also for a null class).
  const Answer* find(const QxRxClass* rxClass) const noexcept {
    if (rxClass == nullptr) return nullptr;
    for (size_t i = slotOf(rxClass);; i = (i + 1) & (kSlots - 1)) {
      if (_slots[i].rxClass == rxClass) return &_slots[i].answer;
      if (_slots[i].rxClass == nullptr) return nullptr;
    }
  }
  // Keeps the answer of a class not kept yet, while fewer than the most classes are kept; past
  // them the caller finds the answer each time.
  void keep(const QxRxClass* rxClass, const Answer& answer) noexcept {
    if (rxClass == nullptr || _count >= kMostClasses) return;
    size_t i = slotOf(rxClass);
    while (_slots[i].rxClass != nullptr && _slots[i].rxClass != rxClass) i = (i + 1) & (kSlots - 1);
    if (_slots[i].rxClass == nullptr) ++_count;
    _slots[i].rxClass = rxClass;
    _slots[i].answer = answer;
  }
  void clear() noexcept {
    if (_count == 0) return;
    for (Slot& slot : _slots) slot = Slot();
    _count = 0;
  }

 private:
  static constexpr size_t kMostClasses = 64;
  // Twice the most classes, so that a probe always ends at an empty slot.
  static constexpr size_t kSlots = 2 * kMostClasses;
  struct Slot {
    const QxRxClass* rxClass = nullptr;
    Answer answer{};
  };
  static size_t slotOf(const QxRxClass* rxClass) noexcept {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(rxClass));
    return size_t((bits * 0x9E3779B97F4A7C15ull) >> 57) & (kSlots - 1);
  }
  Slot _slots[kSlots];
  size_t _count = 0;
};

#endif
