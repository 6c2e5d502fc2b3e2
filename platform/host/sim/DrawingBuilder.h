// Builds drawings for tests: layers, layouts, block definitions and references (with multiple
// inserts and attributes), texts, multiline texts, multileaders, hatches, circles, arcs and
// lines, hyperlinks of entities and sub-entities, fields with hyperlinks, named views, GUIDs and
// summary information, all in a database of the host stand-in read through the usual host API.
#ifndef PLATFORM_HOST_SIM_DRAWINGBUILDER_H
#define PLATFORM_HOST_SIM_DRAWINGBUILDER_H

#include <memory>
#include <vector>

#include "platform/host/db/Database.h"
#include "platform/host/db/Fields.h"

namespace HostSim {

class QX_EXPORT DrawingBuilder {
 public:
  // A drawing saved under the path, or never saved for null. It starts with the layer "0" and the
  // model layout "Model", which takes the entities until another layout is chosen.
  explicit DrawingBuilder(const QxWChar* fileName = nullptr);
  ~DrawingBuilder();
  DrawingBuilder(const DrawingBuilder&) = delete;
  DrawingBuilder& operator=(const DrawingBuilder&) = delete;

  QxDbDatabase* database() const { return _database.get(); }
  // Hands the database to the caller; the builder must not be used afterwards.
  std::unique_ptr<QxDbDatabase> release();

  void setGuids(const QxWChar* fingerprint, const QxWChar* version);
  QxDbSummaryData& summary() { return _database->summary(); }
  void addCustomSummary(const QxWChar* key, const QxWChar* value);

  QxDbObjectId addLayer(const QxWChar* name, bool off = false);
  // The id of the layer of that name (ignoring case); null when there is none.
  QxDbObjectId layer(const QxWChar* name) const;

  // A new layout with a block of its own, made the current one.
  QxDbLayout* addLayout(const QxWChar* name, bool model = false);
  QxDbLayout* modelLayout() const { return _modelLayout; }
  void useLayout(QxDbLayout* layout) { _currentLayout = layout; }

  // Entities made between these two calls go into the block definition instead of the layout.
  QxDbBlockTableRecord* beginBlock(const QxWChar* name);
  void endBlock();

  // Entities, added to the open block or else the current layout. A null layer means "0".
  QxDbLine* addLine(const QxGePoint3d& start, const QxGePoint3d& end, QxDbObjectId layer = {});
  QxDbPolyline* addPolyline(const std::vector<QxGePoint3d>& vertices, bool closed, QxDbObjectId layer = {});
  QxDbText* addText(const QxWChar* text, const QxGePoint3d& position, QxDbObjectId layer = {});
  QxDbMText* addMText(const QxWChar* contents, QxDbObjectId layer = {});
  QxDbMLeader* addMLeader(const QxWChar* text, int32_t contentType, QxDbObjectId layer = {});
  QxDbHatch* addHatch(const std::vector<QxGePoint3d>& boundary, QxDbObjectId layer = {});
  QxDbCircle* addCircle(const QxGePoint3d& center, double radius, QxDbObjectId layer = {});
  QxDbArc* addArc(const QxGePoint3d& center, double radius, double startAngle, double endAngle,
                  QxDbObjectId layer = {});
  // A reference of the block (made with a block end of its own); T may be any block-reference class.
  template <class T = QxDbBlockReference>
  T* addBlockReference(QxDbBlockTableRecord* block, const QxGePoint3d& position, QxDbObjectId layer = {}) {
    T* reference = place(_database->create<T>(), layer);
    setUpReference(reference, block, position, layer);
    return reference;
  }
  QxDbMInsertBlock* addMInsert(QxDbBlockTableRecord* block, const QxGePoint3d& position, uint16_t rows,
                               uint16_t columns, double rowSpacing, double columnSpacing, QxDbObjectId layer = {});
  // An attribute of the reference; it belongs to the reference, not to a block or layout.
  QxDbAttribute* addAttribute(QxDbBlockReference* reference, const QxWChar* tag, const QxWChar* text,
                              QxDbObjectId layer = {});
  // Any other entity class (3D solids, polyline vertices, sequence ends) without geometry.
  template <class T>
  T* addEntity(QxDbObjectId layer = {}) {
    return place(_database->create<T>(), layer);
  }

  // Extended data of an application on any object of the drawing.
  void setXData(QxDbObject* object, const QxWChar* application, const QxWChar* data) {
    object->setXData(application, data);
  }

  void addHyperlink(QxDbEntity* entity, const QxWChar* name, const QxWChar* description,
                    const QxWChar* subLocation, int32_t flags = 0);
  void addSubHyperlink(QxDbEntity* entity, int64_t marker, const QxWChar* name, const QxWChar* description,
                       const QxWChar* subLocation, int32_t flags = 0);

  // The field of the object under the property name (for a text's contents, "TEXT").
  QxDbField* addField(QxDbObject* owner, const QxWChar* propertyName = u"TEXT");
  QxDbField* addChildField(QxDbField* parent);
  void setFieldHyperlink(QxDbField* field, const QxWChar* name, const QxWChar* description,
                         const QxWChar* subLocation, const QxWChar* displayString, int32_t flags = 0);

  QxDbViewTableRecord* addNamedView(const QxWChar* name, const QxGePoint2d& center, double width, double height,
                                    bool paperSpace, const QxGeVector3d& direction = QxGeVector3d(0, 0, 1),
                                    double twist = 0.0);

 private:
  template <class T>
  T* place(T* entity, QxDbObjectId layer) {
    placeEntity(entity, layer);
    return entity;
  }
  void placeEntity(QxDbEntity* entity, QxDbObjectId layer);
  void setUpReference(QxDbBlockReference* reference, QxDbBlockTableRecord* block, const QxGePoint3d& position,
                      QxDbObjectId layer);
  QxDbSymbolTable* table(QxDbObjectId id) const;

  std::unique_ptr<QxDbDatabase> _database;
  QxDbLayout* _modelLayout = nullptr;
  QxDbLayout* _currentLayout = nullptr;
  QxDbBlockTableRecord* _openBlock = nullptr;
};

}  // namespace HostSim

#endif
