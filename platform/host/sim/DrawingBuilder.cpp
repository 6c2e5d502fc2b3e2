// The drawing builder of the host stand-in.
#include "platform/host/sim/DrawingBuilder.h"

#include "platform/host/sim/HostState.h"

namespace HostSim {

// Fills a host database with layers, layouts, blocks, entities, links, fields and views through
// short calls. Each adding method creates its object in the database, sets it up and hands back a
// pointer or id for further changes. Objects are tied together by object id, not by pointer. Where
// a new entity goes depends on two pieces of state: the open block, if there is one, or else the
// current layout. So calls must come in order: a block or layout first, then its contents.
DrawingBuilder::DrawingBuilder(const QxWChar* fileName) : _database(std::make_unique<QxDbDatabase>()) {
  _database->setFilename(fileName);
  // This relies on the database made in the initializer list, and it also makes the model layout
  // current.
  _modelLayout = addLayout(u"Model", true);
}

DrawingBuilder::~DrawingBuilder() = default;

// Afterwards database() gives null and the layout pointers still lead into the database that was
// handed over, so the other methods have nothing to work on.
std::unique_ptr<QxDbDatabase> DrawingBuilder::release() { return std::move(_database); }

void DrawingBuilder::setGuids(const QxWChar* fingerprint, const QxWChar* version) {
  _database->setFingerprintGuid(fingerprint);
  _database->setVersionGuid(version);
}

// Entries are appended without looking for the key, so the same key given twice yields two
// entries, in the order of the calls.
void DrawingBuilder::addCustomSummary(const QxWChar* key, const QxWChar* value) {
  _database->summary().custom.emplace_back(detail::textOrEmpty(key), detail::textOrEmpty(value));
}

// The cast is unchecked: pass only ids of symbol tables, such as those the database gives for
// layers, blocks and views.
QxDbSymbolTable* DrawingBuilder::table(QxDbObjectId id) const {
  return static_cast<QxDbSymbolTable*>(_database->objectAt(id));
}

// The record is created first because the table takes it by id, and it already has its name and
// state when it is appended. The id returned is that of the new record, whatever status the table
// reports.
QxDbObjectId DrawingBuilder::addLayer(const QxWChar* name, bool off) {
  auto* record = _database->create<QxDbLayerTableRecord>();
  record->setName(name);
  record->setIsOff(off);
  table(_database->layerTableId())->appendRecord(record->objectId());
  return record->objectId();
}

QxDbObjectId DrawingBuilder::layer(const QxWChar* name) const {
  QxDbObjectId id;
  // The lookup status is dropped on purpose of the contract: an id that was not filled in stays
  // null, and that is the answer for an unknown name.
  table(_database->layerTableId())->lookup(name, id);
  return id;
}

// Makes a pair of objects: a block that holds the entities and a layout that refers to it by id.
// Only the layout is returned; entities reach the block through its blockId.
QxDbLayout* DrawingBuilder::addLayout(const QxWChar* name, bool model) {
  auto* block = _database->create<QxDbBlockTableRecord>();
  // The asterisk keeps a layout's block apart from a definition of the same name: layout "A1" gets
  // the block "*A1".
  block->setName((u"*" + detail::textOrEmpty(name)).c_str());
  table(_database->blockTableId())->appendRecord(block->objectId());
  auto* layout = _database->create<QxDbLayout>();
  layout->setLayoutName(name);
  layout->setModelType(model);
  layout->setBlockId(block->objectId());
  _database->appendLayout(layout->objectId());
  // An open block still takes precedence, so a layout added between beginBlock and endBlock
  // receives entities only after endBlock.
  _currentLayout = layout;
  return layout;
}

// Blocks do not nest: a second call replaces the open block, and the next endBlock returns to the
// layout, not to the first block. The returned record is what addBlockReference expects, also
// after the block is closed.
QxDbBlockTableRecord* DrawingBuilder::beginBlock(const QxWChar* name) {
  auto* block = _database->create<QxDbBlockTableRecord>();
  block->setName(name);
  table(_database->blockTableId())->appendRecord(block->objectId());
  _openBlock = block;
  return block;
}

void DrawingBuilder::endBlock() { _openBlock = nullptr; }

// Settles layer and owner for every entity made through place. An open block wins over the current
// layout: in the demo drawing P1 goes into "DOOR" while that is open, and L1, added later, goes to
// A1.
void DrawingBuilder::placeEntity(QxDbEntity* entity, QxDbObjectId layerId) {
  entity->setLayer(layerId.isNull() ? layer(u"0") : layerId);
  QxDbBlockTableRecord* owner = _openBlock;
  if (owner == nullptr && _currentLayout != nullptr) {
    owner = static_cast<QxDbBlockTableRecord*>(_database->objectAt(_currentLayout->blockId()));
  }
  // With neither a block nor a layout, as after useLayout(nullptr), the entity exists in the
  // database but belongs to no container.
  if (owner != nullptr) owner->appendEntity(entity->objectId());
}

QxDbLine* DrawingBuilder::addLine(const QxGePoint3d& start, const QxGePoint3d& end, QxDbObjectId layerId) {
  // The container is given only the id, so the geometry can be set after placing. The other entity
  // methods follow the same pattern.
  QxDbLine* line = place(_database->create<QxDbLine>(), layerId);
  line->set(start, end);
  return line;
}

QxDbPolyline* DrawingBuilder::addPolyline(const std::vector<QxGePoint3d>& vertices, bool closed,
                                           QxDbObjectId layerId) {
  QxDbPolyline* polyline = place(_database->create<QxDbPolyline>(), layerId);
  polyline->set(vertices, closed);
  return polyline;
}

QxDbText* DrawingBuilder::addText(const QxWChar* text, const QxGePoint3d& position, QxDbObjectId layerId) {
  QxDbText* entity = place(_database->create<QxDbText>(), layerId);
  entity->setText(text);
  entity->setPosition(position);
  return entity;
}

QxDbMText* DrawingBuilder::addMText(const QxWChar* contents, QxDbObjectId layerId) {
  QxDbMText* entity = place(_database->create<QxDbMText>(), layerId);
  entity->setContents(contents);
  return entity;
}

QxDbMLeader* DrawingBuilder::addMLeader(const QxWChar* text, int32_t contentType, QxDbObjectId layerId) {
  QxDbMLeader* entity = place(_database->create<QxDbMLeader>(), layerId);
  entity->setText(text);
  entity->setContentType(contentType);
  return entity;
}

QxDbHatch* DrawingBuilder::addHatch(const std::vector<QxGePoint3d>& boundary, QxDbObjectId layerId) {
  QxDbHatch* entity = place(_database->create<QxDbHatch>(), layerId);
  // The boundary is copied, so the caller's list may change or go away afterwards.
  entity->boundary() = boundary;
  return entity;
}

QxDbCircle* DrawingBuilder::addCircle(const QxGePoint3d& center, double radius, QxDbObjectId layerId) {
  QxDbCircle* entity = place(_database->create<QxDbCircle>(), layerId);
  entity->setCenter(center);
  entity->setRadius(radius);
  return entity;
}

QxDbArc* DrawingBuilder::addArc(const QxGePoint3d& center, double radius, double startAngle, double endAngle,
                                QxDbObjectId layerId) {
  QxDbArc* entity = place(_database->create<QxDbArc>(), layerId);
  entity->set(center, radius, startAngle, endAngle);
  return entity;
}

// Completes a reference that has already been placed, whatever its class. It adds the definition,
// the position and a block end of its own, so two references of one block do not share an end.
void DrawingBuilder::setUpReference(QxDbBlockReference* reference, QxDbBlockTableRecord* block,
                                    const QxGePoint3d& position, QxDbObjectId layerId) {
  // A null block leaves the reference without a definition instead of failing.
  reference->setBlockId(block == nullptr ? QxDbObjectId() : block->objectId());
  reference->setPosition(position);
  // The block end belongs to no block: the plot meets it after the reference's contents.
  auto* blockEnd = _database->create<QxDbBlockEnd>();
  // The block end bypasses placeEntity, so the fallback to layer "0" is repeated here; it ends up
  // on the same layer as its reference.
  blockEnd->setLayer(layerId.isNull() ? layer(u"0") : layerId);
  reference->setBlockEndId(blockEnd->objectId());
}

QxDbMInsertBlock* DrawingBuilder::addMInsert(QxDbBlockTableRecord* block, const QxGePoint3d& position, uint16_t rows,
                                             uint16_t columns, double rowSpacing, double columnSpacing,
                                             QxDbObjectId layerId) {
  // Going through the common template places the insert and gives it one block end for the whole
  // array: 1 row by 2 columns still has a single end.
  auto* insert = addBlockReference<QxDbMInsertBlock>(block, position, layerId);
  insert->setArray(rows, columns, rowSpacing, columnSpacing);
  return insert;
}

// The attribute skips place on purpose of ownership: it is appended to the reference alone, so it
// does not appear among the entities of the block or layout. The reference must not be null, as
// its position is read.
QxDbAttribute* DrawingBuilder::addAttribute(QxDbBlockReference* reference, const QxWChar* tag, const QxWChar* text,
                                            QxDbObjectId layerId) {
  auto* attribute = _database->create<QxDbAttribute>();
  attribute->setLayer(layerId.isNull() ? layer(u"0") : layerId);
  attribute->setTag(tag);
  attribute->setText(text);
  // This is only a starting point; callers that want the text elsewhere set the position
  // afterwards.
  attribute->setPosition(reference->position());
  reference->appendAttribute(attribute->objectId());
  return attribute;
}

void DrawingBuilder::addHyperlink(QxDbEntity* entity, const QxWChar* name, const QxWChar* description,
                                  const QxWChar* subLocation, int32_t flags) {
  // Links accumulate: a second call adds another one after the first.
  entity->hyperlinks().push_back(
      {detail::textOrEmpty(name), detail::textOrEmpty(description), detail::textOrEmpty(subLocation), flags});
}

void DrawingBuilder::addSubHyperlink(QxDbEntity* entity, int64_t marker, const QxWChar* name,
                                     const QxWChar* description, const QxWChar* subLocation, int32_t flags) {
  // There is one link per marker: a second call with the same marker overwrites the first.
  entity->subHyperlinks()[marker] = {detail::textOrEmpty(name), detail::textOrEmpty(description),
                                     detail::textOrEmpty(subLocation), flags};
}

QxDbField* DrawingBuilder::addField(QxDbObject* owner, const QxWChar* propertyName) {
  auto* field = _database->create<QxDbField>();
  // The owner keeps only the field's id under the property name, so the name must match the one a
  // reader asks for.
  owner->setField(propertyName, field->objectId());
  return field;
}

// The child is reached through its parent only and is not set as a property of an object. Calling
// this on a child gives deeper nesting.
QxDbField* DrawingBuilder::addChildField(QxDbField* parent) {
  auto* field = _database->create<QxDbField>();
  parent->appendChild(field->objectId());
  return field;
}

void DrawingBuilder::setFieldHyperlink(QxDbField* field, const QxWChar* name, const QxWChar* description,
                                       const QxWChar* subLocation, const QxWChar* displayString, int32_t flags) {
  field->setHyperlink(
      {detail::textOrEmpty(name), detail::textOrEmpty(description), detail::textOrEmpty(subLocation), flags},
      displayString);
}

// The view is fully set before it joins the view table. Its paper space flag comes from the
// caller, so a paper view may be added while the model layout is current.
QxDbViewTableRecord* DrawingBuilder::addNamedView(const QxWChar* name, const QxGePoint2d& center, double width,
                                                  double height, bool paperSpace, const QxGeVector3d& direction,
                                                  double twist) {
  auto* view = _database->create<QxDbViewTableRecord>();
  view->setName(name);
  view->setCenter(center);
  view->setWidth(width);
  view->setHeight(height);
  view->setPaperSpace(paperSpace);
  view->setDirection(direction);
  view->setTwist(twist);
  table(_database->viewTableId())->appendRecord(view->objectId());
  return view;
}

}  // namespace HostSim
