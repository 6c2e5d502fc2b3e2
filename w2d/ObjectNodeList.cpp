// The object-node list: its indexes, and the list as an object that is never read or written.
#include "w2d/ObjectNodeList.h"

#include <algorithm>
#include <new>
#include <utility>

#include "w2d/ObjectNode.h"
#include "w2d/stream/File.h"

namespace {

// Whether the name has a key below: it has text, in the form it is compared in (an ASCII name
// is taken as its bytes, converted to them when it is held as units).
bool has_key(WT_Toolkit_String& name) {
  if (name.form() == WT_Toolkit_String::ASCII_Form) return name.narrow_text() != nullptr;
  if (name.form() == WT_Toolkit_String::Wide_Form) return name.wide_text() != nullptr;
  return false;
}

// Two names are the same when their forms, lengths and units are (the comparison of
// same_text), so the key is the form followed by the units; an empty name has no key.
bool name_key(WT_Toolkit_String& name, std::u16string& key) {
  key.clear();
  if (!has_key(name)) return false;
  const int32_t length = name.length();
  if (name.form() == WT_Toolkit_String::ASCII_Form) {
    const char* text = name.narrow_text();
    key.reserve(static_cast<std::size_t>(length) + 1);
    key.push_back(u'a');
    for (int32_t i = 0; i < length; ++i)
      key.push_back(static_cast<char16_t>(static_cast<uint8_t>(text[i])));
    return true;
  }
  if (name.form() == WT_Toolkit_String::Wide_Form) {
    const DWFCore::DWFWChar* units = name.wide_text();
    key.reserve(static_cast<std::size_t>(length) + 1);
    key.push_back(u'w');
    key.append(units, static_cast<std::size_t>(length));
    return true;
  }
  return false;
}

// A node copy that lives in one of the list's blocks: dropping it from the list destroys it
// where it is, and the block goes when the list is emptied.
class Listed_Node final : public WT_Object_Node {
 public:
  explicit Listed_Node(const WT_Object_Node& node) : WT_Object_Node(node) {}
  void free_item() override { this->~Listed_Node(); }
};

// Blocks grow from a few nodes (most streams list few or none) to a size whose last, partly
// filled block wastes little beside the nodes listed before it.
constexpr int32_t First_Block_Nodes = 8;
constexpr int32_t Largest_Block_Nodes = 1024;

}  // namespace

struct WT_Object_Node_List::Node_Block {
  Node_Block* older;
  int32_t capacity;
  int32_t used;

  static constexpr std::size_t Header_Size =
      (sizeof(Node_Block*) + 2 * sizeof(int32_t) + alignof(Listed_Node) - 1) /
      alignof(Listed_Node) * alignof(Listed_Node);

  void* slot(int32_t index) noexcept {
    return reinterpret_cast<char*>(this) + Header_Size +
           static_cast<std::size_t>(index) * sizeof(Listed_Node);
  }
};

WT_Object_Node_List::~WT_Object_Node_List() { delete_all_items(); }

void* WT_Object_Node_List::room_for_node() noexcept {
  Node_Block* block = m_newest_block;
  if (block == nullptr || block->used == block->capacity) {
    const int32_t capacity =
        block == nullptr ? First_Block_Nodes : std::min(2 * block->capacity, Largest_Block_Nodes);
    void* memory = ::operator new(
        Node_Block::Header_Size + static_cast<std::size_t>(capacity) * sizeof(Listed_Node),
        std::nothrow);
    if (memory == nullptr) return nullptr;
    block = new (memory) Node_Block{m_newest_block, capacity, 0};
    m_newest_block = block;
  }
  return block->slot(block->used);
}

void WT_Object_Node_List::free_blocks() noexcept {
  while (Node_Block* block = m_newest_block) {
    m_newest_block = block->older;
    ::operator delete(block);
  }
}

bool WT_Object_Node_List::add_copy(const WT_Object_Node& node) noexcept {
  void* room = room_for_node();
  if (room == nullptr) return false;
  WT_Object_Node* copy = nullptr;
  try {
    copy = new (room) Listed_Node(node);
    // A node with a name key is found by its number now and by its name once the name index
    // takes it in.
    if (has_key(copy->name())) index_number(copy);
  } catch (...) {
    // The room stays free for the next node.
    if (copy != nullptr) copy->free_item();
    return false;
  }
  ++m_newest_block->used;
  if (is_empty() || copy->number() > m_largest_number) m_largest_number = copy->number();
  add_front(copy);
  return true;
}

WT_Object_Node* WT_Object_Node_List::find_named(int32_t number) const noexcept {
  if (number >= 0 && static_cast<std::size_t>(number) < m_dense_by_number.size() &&
      m_dense_by_number[static_cast<std::size_t>(number)] != nullptr)
    return m_dense_by_number[static_cast<std::size_t>(number)];
  if (m_named_by_number.empty()) return nullptr;
  const auto found = m_named_by_number.find(number);
  return found != m_named_by_number.end() ? found->second : nullptr;
}

WT_Object_Node* WT_Object_Node_List::find_by_name(WT_Toolkit_String name) const {
  if (is_empty()) return nullptr;
  try {
    index_names();
    std::u16string key;
    if (!name_key(name, key)) return nullptr;
    const auto found = m_by_name.find(key);
    return found != m_by_name.end() ? found->second : nullptr;
  } catch (...) {
    // No room for the key: a name that cannot be looked up is not found.
    return nullptr;
  }
}

void WT_Object_Node_List::index_number(WT_Object_Node* node) {
  const int32_t number = node->number();
  // The array reaches the numbers below twice its filled entries and this many more, so that a
  // stream numbering from 0 up fills it, while numbers far apart (which any stream may carry)
  // cannot make it larger than a few times the nodes listed.
  constexpr std::size_t kDenseReach = 1024;
  if (number >= 0) {
    const auto slot = static_cast<std::size_t>(number);
    if (slot < m_dense_by_number.size() || slot < 2 * m_dense_filled + kDenseReach) {
      // Numbers mostly come one above the last: appended, the array grows without a fill.
      if (slot == m_dense_by_number.size()) {
        m_dense_by_number.push_back(node);
        ++m_dense_filled;
        return;
      }
      if (slot > m_dense_by_number.size()) m_dense_by_number.resize(slot + 1, nullptr);
      if (m_dense_by_number[slot] == nullptr) ++m_dense_filled;
      m_dense_by_number[slot] = node;
      return;
    }
  }
  m_named_by_number[number] = node;
}

void WT_Object_Node_List::index_names() const {
  if (head() == m_newest_by_name) return;
  std::vector<WT_Object_Node*> newer;
  for (WT_Item* item = head(); item != nullptr && item != m_newest_by_name; item = item->next())
    newer.push_back(static_cast<WT_Object_Node*>(item));
  std::u16string key;
  for (auto node = newer.rbegin(); node != newer.rend(); ++node) {
    if (name_key((*node)->name(), key)) m_by_name.insert_or_assign(std::move(key), *node);
    m_newest_by_name = *node;
  }
}

bool WT_Object_Node_List::number_after_largest(int32_t& number) const noexcept {
  if (is_empty()) {
    number = 0;
    return true;
  }
  if (m_largest_number == INT32_MAX) return false;
  number = m_largest_number + 1;
  return true;
}

void WT_Object_Node_List::delete_all_items() {
  m_dense_by_number.clear();
  m_dense_filled = 0;
  m_named_by_number.clear();
  m_by_name.clear();
  m_newest_by_name = nullptr;
  m_largest_number = 0;
  WT_Item_List::delete_all_items();
  free_blocks();
}

WT_Result::Enum WT_Object_Node_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Node_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object_Node_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Node_List::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return WT_Result::Result_Not_Supported;
}
