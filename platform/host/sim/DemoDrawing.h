// The demo drawing "tower.dwg", made with the drawing builder: a paper layout "A1" whose
// entities exercise every road of a plotted entity (plain graphics, a block reference with an
// attribute and hyperlinks, a text with field hyperlinks, a circle, a hatch, a multiple insert,
// a block reference whose contents are nested, a multiline text), and the model layout with a
// few more. Entities that the facilities publisher (the demo's DMM client module) gives nodes
// carry its application data, "FACILITIES": "node=<name>" and optionally ";sets=<A>,<B>".
//
// Sheet A1 in draw order (block contents indented as the expanded plot meets them):
//   L1   line on WALLS
//   B1   insert of DOOR on DOORS, with a hyperlink     node "Door D1", sets Door, Common
//     P1   polyline on 0                               node "Door leaf"
//     T1   text "D" with a hyperlink of its own        node "Door tag"
//   A1   attribute NUMBER = "D1"                       (given B1's node by the publisher)
//   (block end of B1)
//   T2   text "Room 101" on ROOMS; its "TEXT" field has a child field with a hyperlink
//                                                      node "Room 101", set Room
//   C1   circle on COLUMNS                             node "Column C1"
//   H1   hatch on HATCH
//   M1   multiple insert of WINDOW, 1 row x 2 columns  node "Window W1", sets Window, Common
//     WP   polyline on 0 (in each instance)            node "Window pane"
//   B2   insert of DESK on FURNITURE, plotted nested   node "Desk 1", set Common
//     T3   text "Desk" with a sub-entity hyperlink at marker 1
//   MT1  multiline text on NOTES                       node "Notes" ("Notizen \u00DC" on request)
//   L2   line on WALLS
#ifndef PLATFORM_HOST_SIM_DEMODRAWING_H
#define PLATFORM_HOST_SIM_DEMODRAWING_H

#include <vector>

#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/PlotEngine.h"

namespace HostSim {

// The application name under which the demo's entities carry the publisher's data.
inline constexpr const QxWChar* kFacilitiesApplication = u"FACILITIES";

struct DemoOptions {
  // Names the multiline text's node "Notizen \u00DC", a name that W2D writes as wide text.
  bool wideNodeName = false;
};

class QX_EXPORT DemoDrawing {
 public:
  struct PaperEntities {
    QxDbLine* L1 = nullptr;
    QxDbBlockReference* B1 = nullptr;
    QxDbPolyline* P1 = nullptr;
    QxDbText* T1 = nullptr;
    QxDbAttribute* A1 = nullptr;
    QxDbText* T2 = nullptr;
    QxDbCircle* C1 = nullptr;
    QxDbHatch* H1 = nullptr;
    QxDbMInsertBlock* M1 = nullptr;
    QxDbPolyline* WP = nullptr;
    QxDbBlockReference* B2 = nullptr;
    QxDbText* T3 = nullptr;
    QxDbMText* MT1 = nullptr;
    QxDbLine* L2 = nullptr;
  };
  struct ModelEntities {
    QxDbLine* grid = nullptr;
    QxDbArc* arc = nullptr;
    QxDbText* level = nullptr;  // node "Level 1"
  };

  explicit DemoDrawing(const DemoOptions& options = DemoOptions());
  ~DemoDrawing();
  DemoDrawing(const DemoDrawing&) = delete;
  DemoDrawing& operator=(const DemoDrawing&) = delete;

  QxDbDatabase* database() const { return _builder.database(); }
  QxDbLayout* paperLayout() const { return _paper; }
  QxDbLayout* modelLayout() const { return _builder.modelLayout(); }
  const PaperEntities& paper() const { return _paperEntities; }
  const ModelEntities& model() const { return _modelEntities; }

  // The demo plot: sheet A1 (rotation 0), then the model layout (rotation 1).
  std::vector<SheetSetup> sheets() const;
  // What the host decides for this drawing: B2's contents are nested, and the sheet's mapping
  // to DWF coordinates (100 units per drawing unit) with its view and sheet windows.
  void configure(PlotEngine& engine) const;

  // The host's state for the demo: DBMOD 1 (so the unsaved-drawing message prints), the login
  // name, the drawing name, its dates (Julian days), the units, the view direction and twist, the
  // product texts. Call after HostSim::reset().
  static void applyHostSettings();

 private:
  DrawingBuilder _builder;
  QxDbLayout* _paper = nullptr;
  PaperEntities _paperEntities;
  ModelEntities _modelEntities;
};

}  // namespace HostSim

#endif
