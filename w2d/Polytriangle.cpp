// The polytriangle's reader and writer, and the edge joins that merge triangle strips.
#include "w2d/Polytriangle.h"

#include <algorithm>
#include <memory>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

constexpr char List_Text = 'T';
constexpr uint8_t List_32 = 't';
constexpr uint8_t List_16 = 0x14;

bool contains(const WT_Logical_Point* points, int32_t count, const WT_Logical_Point& point) {
  return std::find(points, points + count, point) != points + count;
}

}  // namespace

WT_Polytriangle::~WT_Polytriangle() = default;

WT_Result::Enum WT_Polytriangle::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_point_list(opcode, file, List_Text, List_32, List_16))
    return result;
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polytriangle::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The form is checked before the opcode's first byte is used to choose how to skip.
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (static_cast<uint8_t>(opcode.text()[0])) {
    case List_16:
      return skip_points16(file);
    case List_32:
      return skip_points32(file);
    default:
      return skip_points_text(file);
  }
}

WT_Result::Enum WT_Polytriangle::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Polytriangle_Action);
}

WT_Result::Enum WT_Polytriangle::emit(WT_File& file) {
  // Returning before emit_changes leaves the pending attributes for the next drawable that needs
  // them.
  if (count() < 3) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.pending_rendition().emit_changes(file, Attribute_Mask))
    return result;
  return file.merge_or_hold_drawable(*this);
}

WT_Result::Enum WT_Polytriangle::hold_copy(WT_File& file) {
  std::unique_ptr<WT_Polytriangle> copy;
  try {
    // The copy keeps its own points, so later merges grow it without touching the caller's strip.
    // The file takes it over only at release, once nothing more can throw.
    copy = std::make_unique<WT_Polytriangle>();
    copy->copy_points(count(), points());
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  file.set_held_drawable(copy.release());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polytriangle::emit_now(WT_File& file) {
  if (WT_Result::Enum result = flush_other_held_drawable(file)) return result;
  return emit_points(file, List_Text, List_32, List_16);
}

bool WT_Polytriangle::merge_with(const WT_Drawable& other_drawable) {
  const auto& other = static_cast<const WT_Polytriangle&>(other_drawable);
  const int32_t held = count();
  const int32_t added = other.count();
  // Both strips need three points: the edge tests and the copying below index up to two places
  // from either end.
  if (held < 3 || added < 3) return false;
  const WT_Logical_Point* n = other.points();

  // Two single triangles sharing this one's first and third points: turned so that the shared
  // edge is its last pair. The turn stays even when no join follows.
  if (held == 3 && added == 3 && contains(n, 3, points()[0]) && contains(n, 3, points()[2])) {
    // The points may be borrowed from the caller, so a private array is needed before they are
    // reordered in place.
    WT_Logical_Point* own = private_points();
    if (own == nullptr) throw WT_Result::Result_No_Memory;
    // Moves the first point to the end: (a, b, c) becomes (b, c, a), whose last pair is c, a. A
    // second triangle (a, d, c) is then turned to (c, a, d) below, and the strip becomes b, c, a,
    // d.
    std::rotate(own, own + 1, own + 3);
    invalidate_bounds();
  }
  // Fetched only after the possible turn, so that the tests see the new order and the array now in
  // use.
  const WT_Logical_Point* h = points();

  enum class Join { Front, Back, Back_Reversed, Front_Reversed };
  Join join;
  // Declared outside the branch that fills it, because n points to it until the copying is done.
  WT_Logical_Point turned[3];
  // For a held strip a, b, c, d, the four tests look for a strip that ends in a, b (Front), begins
  // with c, d (Back), ends in d, c (Back_Reversed) or begins with b, a (Front_Reversed). The first
  // match wins.
  if (n[added - 2] == h[0] && n[added - 1] == h[1]) {
    join = Join::Front;
  } else if (n[0] == h[held - 2] && n[1] == h[held - 1]) {
    join = Join::Back;
  } else if (n[added - 1] == h[held - 2] && n[added - 2] == h[held - 1]) {
    join = Join::Back_Reversed;
  } else if (n[1] == h[0] && n[0] == h[1]) {
    join = Join::Front_Reversed;
  } else {
    if (added != 3) return false;
    // A single triangle (a, b, c) is turned so that one of its edges meets an end edge.
    const WT_Logical_Point a = n[0], b = n[1], c = n[2];
    const WT_Logical_Point& last = h[held - 1];
    const WT_Logical_Point& before_last = h[held - 2];
    bool found = false;
    // Only a and c are compared with the last point. A triangle whose middle point is the last
    // point and which shares the end edge has already matched Back or Back_Reversed.
    if (a == last) {
      if (b == before_last) {
        turned[0] = b, turned[1] = a, turned[2] = c, found = true;
      } else if (c == before_last) {
        turned[0] = c, turned[1] = a, turned[2] = b, found = true;
      }
    } else if (c == last) {
      if (a == before_last) {
        turned[0] = a, turned[1] = c, turned[2] = b, found = true;
      } else if (b == before_last) {
        turned[0] = b, turned[1] = c, turned[2] = a, found = true;
      }
    }
    join = Join::Back;
    if (!found) {
      join = Join::Front;
      // The front edge needs the opposite turn: the new point comes first and h[0], h[1] follow,
      // as Front expects. A middle point equal to h[0] was likewise settled by the direct tests.
      if (a == h[0]) {
        if (b == h[1]) {
          turned[0] = c, turned[1] = a, turned[2] = b;
        } else if (c == h[1]) {
          turned[0] = b, turned[1] = a, turned[2] = c;
        } else {
          return false;
        }
      } else if (c == h[0]) {
        if (a == h[1]) {
          turned[0] = b, turned[1] = c, turned[2] = a;
        } else if (b == h[1]) {
          turned[0] = a, turned[1] = c, turned[2] = b;
        } else {
          return false;
        }
      } else {
        return false;
      }
    }
    n = turned;
  }

  // The shared edge is kept once.
  const int64_t joined = static_cast<int64_t>(held) + added - 2;
  const bool at_front = join == Join::Front || join == Join::Front_Reversed;
  // At the front, room is asked for ahead of the held points, so room[0] is the first new point;
  // at the back, writing starts at room[held]. Four held and four added points give six.
  WT_Logical_Point* room = prepare_merge(joined, at_front ? added - 2 : 0);
  for (int32_t k = 0; k < added - 2; ++k) {
    switch (join) {
      case Join::Back:
        room[held + k] = n[k + 2];
        break;
      case Join::Back_Reversed:
        // Walks backwards from just before the shared pair: p, q, d, c added to a, b, c, d gives
        // a, b, c, d, q, p.
        room[held + k] = n[added - 3 - k];
        break;
      case Join::Front:
        room[k] = n[k];
        break;
      case Join::Front_Reversed:
        // Also reversed, stopping short of the shared pair at n[0] and n[1]: b, a, p, q added to
        // a, b, c, d gives q, p, a, b, c, d.
        room[k] = n[added - 1 - k];
        break;
    }
  }
  finish_merge(static_cast<int32_t>(joined));
  invalidate_bounds();
  return true;
}

void WT_Polytriangle::recompute_bounds(WT_File& file) {
  add_points_to_bounds(points(), count(), &file);
}
