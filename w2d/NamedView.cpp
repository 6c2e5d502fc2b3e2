// Setting and copying named views. Reading and writing come with the drawing-info forms.
#include "w2d/NamedView.h"

#include <new>

#include "w2d/SameText.h"

WT_Named_View::WT_Named_View(const WT_Logical_Box& box, const WT_Toolkit_String& name)
    : m_box(box), m_name(name) {}

WT_Named_View::WT_Named_View(const WT_Named_View& other) : WT_Item(other), WT_Object(other) {
  set(other);
}

WT_Named_View& WT_Named_View::operator=(const WT_Named_View& other) {
  if (this != &other) set(other);
  return *this;
}

WT_Named_View::~WT_Named_View() = default;

void WT_Named_View::free_item() { delete this; }

void WT_Named_View::set(const WT_Named_View& other) {
  if (m_box && other.m_box && *m_box == *other.m_box && same_text(m_name, other.m_name, true))
    return;
  m_written = false;
  m_box = other.m_box;
  m_name = other.m_name;
}

void WT_Named_View::set_box(const WT_Logical_Box& box) noexcept {
  m_written = false;
  m_box = box;
}

std::unique_ptr<WT_Named_View> WT_Named_View::copy() const {
  try {
    return std::make_unique<WT_Named_View>(*this);
  } catch (const WT_Result&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void WT_Named_View::set_name(const WT_Toolkit_String& name) {
  m_written = false;
  m_name = name;
}
