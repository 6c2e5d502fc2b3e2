// A large drawing made by arithmetic, for measuring whole plots: one paper layout "Plan" holding
// a requested number of drawn entities laid out cell by cell on a grid. Nine tenths of them are
// top-level lines, polylines, circles, arcs, texts, multiline texts and hatches spread over a few
// layers; the other tenth is reached through block references: inserts of a handful of block
// definitions, multiple inserts, references whose contents the plot reports nested, and
// attributes. Most entities (about 85 %) carry the facilities publisher's application data,
// "FACILITIES": "node=<name>;sets=<set>[,<set>]", so that the publisher gives them nodes and
// property sets. The same count always gives the same drawing: every choice is a function of
// the entity's index, not of a random source.
#ifndef PLATFORM_HOST_SIM_GENERATEDDRAWING_H
#define PLATFORM_HOST_SIM_GENERATEDDRAWING_H

#include <cstdint>
#include <vector>

#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/PlotEngine.h"

namespace HostSim {

class QX_EXPORT GeneratedDrawing {
 public:
  // What was made. "Drawn" entities are those whose graphics the plot draws: every top-level
  // entity that is not a block reference, and every block content and attribute once per
  // instance that the plot meets. Block references and block ends draw nothing and are counted
  // on their own.
  struct Counts {
    int32_t drawn = 0;
    // Drawn through block references (contents per instance, attributes).
    int32_t drawnInBlocks = 0;
    // Drawn entities that carry the application data (a block content once per instance).
    int32_t drawnWithData = 0;
    int32_t blockDefinitions = 0;
    // Top-level references, of which multiple inserts and references plotted nested.
    int32_t references = 0;
    int32_t multipleInserts = 0;
    int32_t nestedReferences = 0;
    int32_t attributes = 0;
    // References carrying the application data (each gets a node of its own).
    int32_t referencesWithData = 0;
  };

  // A drawing of drawnEntities drawn entities (at least 1, at most kMaxDrawnEntities).
  explicit GeneratedDrawing(int32_t drawnEntities);
  ~GeneratedDrawing();
  GeneratedDrawing(const GeneratedDrawing&) = delete;
  GeneratedDrawing& operator=(const GeneratedDrawing&) = delete;

  // Ten million drawn entities keep every DWF coordinate of the grid far inside 32 bits and the
  // drawing within a few gigabytes; a larger request is refused with std::invalid_argument.
  static constexpr int32_t kMaxDrawnEntities = 10000000;

  QxDbDatabase* database() const { return _builder.database(); }
  QxDbLayout* paperLayout() const { return _paper; }
  const Counts& counts() const { return _counts; }
  // The drawing's extents in drawing units (left, bottom, right, top).
  const double* extents() const { return _extents; }

  // The plot: the paper layout alone, rotation 0.
  std::vector<SheetSetup> sheets() const;
  // What the host decides for this drawing: the nested references, and the sheet's mapping to
  // DWF units with the view, extents and sheet windows around the grid.
  void configure(PlotEngine& engine) const;
  // The demo's host state (see DemoDrawing::applyHostSettings) for this drawing: saved (DBMOD 0)
  // and named after it. Call after HostSim::reset().
  static void applyHostSettings();

 private:
  struct Blocks;
  // Adds the next cell's plain entity; its class and data follow from the cell's index.
  void addPlainEntity();
  // Adds the reference of the given index; returns the entities it draws.
  int32_t addReference(int32_t index, const Blocks& blocks);
  QxGePoint3d cell(int32_t index) const;

  DrawingBuilder _builder;
  QxDbLayout* _paper = nullptr;
  std::vector<QxDbObjectId> _layers;
  std::vector<QxDbObjectId> _nested;
  int32_t _gridColumns = 1;
  int32_t _cellCount = 0;
  double _extents[4] = {0, 0, 0, 0};
  Counts _counts;
};

}  // namespace HostSim

#endif
