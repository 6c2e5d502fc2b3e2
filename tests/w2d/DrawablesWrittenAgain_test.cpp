// Drawables driven as clients drive them: made, written, written again, copied after a write and
// the copy written, in random order, in binary and ASCII streams. Every write must put out the
// same bytes as a drawable freshly made with the same points, and the stream must read back,
// whole and one byte per call, to the points each drawable was made with. A writer that left a
// drawable's points as deltas would move the shape on its second write (and shift every point
// after it), and a copy taken then would take the deltas for points.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "tests/support/RandomRounds.h"
#include "w2d/ContourSet.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/GouraudPolytriangle.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

enum class Kind { Polygon, Line, Polyline, Contours, Gouraud_Line, Gouraud_Triangles, Count };

// What a drawable is made from, so that a fresh one can be made again at any time.
struct Shape {
  Kind kind;
  Points points;
  std::vector<int32_t> lengths;  // contour sets
  std::vector<WT_RGBA32> colors;  // Gouraud drawables
};

std::unique_ptr<WT_Drawable> make(const Shape& shape, WT_File& file) {
  const auto count = static_cast<int32_t>(shape.points.size());
  const WT_Logical_Point* points = shape.points.data();
  switch (shape.kind) {
    case Kind::Polygon:
      return std::make_unique<WT_Polygon>(count, points, true);
    case Kind::Line:
    case Kind::Polyline:
      return std::make_unique<WT_Polyline>(count, points, true);
    case Kind::Contours: {
      auto set = std::make_unique<WT_Contour_Set>(file, count, points);
      EXPECT_EQ(set->set(file.take_next_object_serial(), static_cast<int32_t>(shape.lengths.size()),
                         shape.lengths.data(), count, points, true),
                Done);
      return set;
    }
    case Kind::Gouraud_Line:
      return std::make_unique<WT_Gouraud_Polyline>(count, points, shape.colors.data(), true);
    case Kind::Gouraud_Triangles:
      return std::make_unique<WT_Gouraud_Polytriangle>(count, points, shape.colors.data(), true);
    case Kind::Count:
      break;
  }
  return nullptr;
}

// A copy through the class's own copy constructor, as a client keeps one.
std::unique_ptr<WT_Drawable> copy_of(const WT_Drawable& drawable, Kind kind) {
  switch (kind) {
    case Kind::Polygon:
      return std::make_unique<WT_Polygon>(static_cast<const WT_Polygon&>(drawable));
    case Kind::Line:
    case Kind::Polyline:
      return std::make_unique<WT_Polyline>(static_cast<const WT_Polyline&>(drawable));
    case Kind::Contours:
      return std::make_unique<WT_Contour_Set>(static_cast<const WT_Contour_Set&>(drawable));
    case Kind::Gouraud_Line:
      return std::make_unique<WT_Gouraud_Polyline>(static_cast<const WT_Gouraud_Polyline&>(drawable));
    case Kind::Gouraud_Triangles:
      return std::make_unique<WT_Gouraud_Polytriangle>(static_cast<const WT_Gouraud_Polytriangle&>(drawable));
    case Kind::Count:
      break;
  }
  return nullptr;
}

// Points that walk in small steps, now and then jump beyond 16 bits (or anywhere at all), and
// start near or far from the base point, so that every binary form and the origin come up.
Points random_points(std::mt19937& random, int32_t count) {
  std::uniform_int_distribution<int32_t> small(-300, 300);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> choice(0, 99);
  Points points;
  WT_Logical_Point at = choice(random) < 50 ? WT_Logical_Point(small(random), small(random))
                                            : WT_Logical_Point(100000 + small(random), -70000 + small(random));
  for (int32_t i = 0; i < count; ++i) {
    const int pick = choice(random);
    if (pick < 4) {
      at = WT_Logical_Point(any(random), any(random));
    } else if (pick < 10) {
      at = WT_Logical_Point(at.m_x + 40000 * (small(random) > 0 ? 1 : -1), at.m_y + small(random));
    } else {
      at = WT_Logical_Point(at.m_x + small(random), at.m_y + small(random));
    }
    points.push_back(at);
  }
  return points;
}

Shape random_shape(std::mt19937& random) {
  std::uniform_int_distribution<int> kinds(0, static_cast<int>(Kind::Count) - 1);
  std::uniform_int_distribution<int> choice(0, 99);
  Shape shape{static_cast<Kind>(kinds(random)), {}, {}, {}};
  // Mostly short lists, sometimes one past a count byte.
  const auto length = [&](int32_t least) { return choice(random) < 10 ? 300 : least + choice(random) % 6; };
  switch (shape.kind) {
    case Kind::Line:
      shape.points = random_points(random, 2);
      break;
    case Kind::Contours: {
      const int contours = 1 + choice(random) % 3;
      int32_t total = 0;
      for (int i = 0; i < contours; ++i) {
        shape.lengths.push_back(length(1));
        total += shape.lengths.back();
      }
      shape.points = random_points(random, total);
      break;
    }
    default:
      // A triangle strip of fewer than three vertices draws nothing and is not written.
      shape.points = random_points(random, length(shape.kind == Kind::Polyline || shape.kind == Kind::Gouraud_Triangles ? 3 : 1));
      break;
  }
  if (shape.kind == Kind::Gouraud_Line || shape.kind == Kind::Gouraud_Triangles) {
    for (size_t i = 0; i < shape.points.size(); ++i) {
      const auto component = [&] { return static_cast<uint8_t>(choice(random) * 2); };
      shape.colors.push_back(WT_RGBA32(component(), component(), component(), component()));
    }
  }
  return shape;
}

// The drawables in a trace, without the fills and origins the stream carries along.
Trace drawables_in(const Trace& trace) {
  Trace drawables;
  for (const std::string& entry : trace) {
    if (entry.empty() || entry[0] < '0' || entry[0] > '9') continue;
    const int code = std::stoi(entry);
    if (code == WT_Class_Code::Polygon || code == WT_Class_Code::Polyline ||
        code == WT_Class_Code::Contour_Set || code == WT_Class_Code::Gouraud_Polyline ||
        code == WT_Class_Code::Gouraud_Polytriangle)
      drawables.push_back(entry);
  }
  return drawables;
}

// Writes `drawable`, then lets a held one out, so that every write is in the stream at once.
void write(WT_Drawable& drawable, Writer& writer) {
  ASSERT_EQ(drawable.emit(writer.file), Done);
  ASSERT_EQ(writer.file.flush_held_drawable(), Done);
}

}  // namespace

TEST(W2DDrawablesWrittenAgain, RandomWritesRepeatsAndCopiesGiveTheSameGraphics) {
  constexpr uint32_t Seed = 22;
  std::mt19937 random(Seed);
  std::uniform_int_distribution<int> choice(0, 99);
  const int rounds = dwftest::randomRounds(40);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(round));
    const bool binary = choice(random) < 70;
    Writer tested(binary);
    Writer fresh(binary);
    // Merging would join consecutive polylines into one object: each write is kept whole.
    tested.file.heuristics().set_allow_drawable_merging(false);
    fresh.file.heuristics().set_allow_drawable_merging(false);

    struct Held {
      Shape shape;
      std::unique_ptr<WT_Drawable> drawable;
    };
    std::vector<Held> held;
    Trace expected;
    const int steps = 1 + choice(random) % 12;
    for (int step = 0; step < steps; ++step) {
      const int action = held.empty() ? 0 : choice(random) % 3;
      Held* target = nullptr;
      if (action == 0) {
        // A new drawable.
        Shape shape = random_shape(random);
        held.push_back({shape, make(shape, tested.file)});
        target = &held.back();
      } else {
        Held& earlier = held[static_cast<size_t>(choice(random)) % held.size()];
        if (action == 1) {
          // The same drawable once more.
          target = &earlier;
        } else {
          // A copy of one that may have been written already.
          held.push_back({earlier.shape, copy_of(*earlier.drawable, earlier.shape.kind)});
          target = &held.back();
        }
      }
      ASSERT_NE(target->drawable, nullptr);
      std::unique_ptr<WT_Drawable> reference = make(target->shape, fresh.file);
      expected.push_back(describe(*reference));
      write(*target->drawable, tested);
      write(*reference, fresh);
      // The written drawable still holds the points it was made with.
      EXPECT_EQ(describe(*target->drawable), expected.back()) << "step " << step;
    }
    ASSERT_EQ(tested.hex(), fresh.hex());
    const std::string stream = Header + std::string(tested.stream.bytes.begin(), tested.stream.bytes.end()) + End;
    const Trace read = read_both_ways(stream);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), "end");
    EXPECT_EQ(drawables_in(read), expected);
  }
}

// A set transformed on its first write is not transformed again on the second, nor is a copy of
// it: the copy keeps the flag that says its points are transformed already.
TEST(W2DDrawablesWrittenAgain, TransformedPointsAreTransformedOnce) {
  const Points points = {{10, 20}, {30, -40}, {50, 60}};
  const WT_Transform shift(WT_Logical_Point(1000, 2000), 2.0, 3.0, 0);
  const auto transformed = [&](Writer& writer) {
    writer.file.heuristics().set_transform(shift);
    writer.file.heuristics().set_apply_transform(true);
  };
  Writer tested(true);
  Writer fresh(true);
  transformed(tested);
  transformed(fresh);
  WT_Contour_Set contours(tested.file, 3, points.data());
  WT_Polygon polygon(3, points.data(), true);
  write(contours, tested);
  write(polygon, tested);
  WT_Contour_Set contours_copy(contours);
  WT_Polygon polygon_copy(polygon);
  write(contours, tested);
  write(contours_copy, tested);
  write(polygon, tested);
  write(polygon_copy, tested);
  for (int i = 0; i < 3; ++i) {
    WT_Contour_Set again(fresh.file, 3, points.data());
    write(again, fresh);
    if (i == 0) {
      WT_Polygon first(3, points.data(), true);
      write(first, fresh);
    }
  }
  for (int i = 0; i < 2; ++i) {
    WT_Polygon again(3, points.data(), true);
    write(again, fresh);
  }
  EXPECT_EQ(tested.hex(), fresh.hex());
}
