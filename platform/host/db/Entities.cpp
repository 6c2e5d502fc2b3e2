// Entity classes of the host stand-in's drawing database.
#include "platform/host/db/Entities.h"

#include "platform/host/db/Database.h"
#include "platform/host/sim/HostState.h"

using HostSim::detail::textOrEmpty;

QX_RX_DEFINE_MEMBERS(QxDbEntity, QxDbObject, u"QxDbEntity")
QX_RX_DEFINE_MEMBERS(QxDbText, QxDbEntity, u"QxDbText")
QX_RX_DEFINE_MEMBERS(QxDbAttribute, QxDbText, u"QxDbAttribute")
QX_RX_DEFINE_MEMBERS(QxDbMText, QxDbEntity, u"QxDbMText")
QX_RX_DEFINE_MEMBERS(QxDbMLeader, QxDbEntity, u"QxDbMLeader")
QX_RX_DEFINE_MEMBERS(QxDbHatch, QxDbEntity, u"QxDbHatch")
QX_RX_DEFINE_MEMBERS(QxDbCircle, QxDbEntity, u"QxDbCircle")
QX_RX_DEFINE_MEMBERS(QxDbArc, QxDbEntity, u"QxDbArc")
QX_RX_DEFINE_MEMBERS(QxDbLine, QxDbEntity, u"QxDbLine")
QX_RX_DEFINE_MEMBERS(QxDbPolyline, QxDbEntity, u"QxDbPolyline")
QX_RX_DEFINE_MEMBERS(QxDbBlockReference, QxDbEntity, u"QxDbBlockReference")
QX_RX_DEFINE_MEMBERS(QxDbMInsertBlock, QxDbBlockReference, u"QxDbMInsertBlock")
QX_RX_DEFINE_MEMBERS(QxDbViewRepBlockReference, QxDbBlockReference, u"QxDbViewRepBlockReference")
QX_RX_DEFINE_MEMBERS(QxDbDynamicBlockReference, QxDbBlockReference, u"QxDbDynamicBlockReference")
QX_RX_DEFINE_MEMBERS(QxDbBlockEnd, QxDbEntity, u"QxDbBlockEnd")
QX_RX_DEFINE_MEMBERS(QxDbSequenceEnd, QxDbEntity, u"QxDbSequenceEnd")
QX_RX_DEFINE_MEMBERS(QxDb3dPolylineVertex, QxDbEntity, u"QxDb3dPolylineVertex")
QX_RX_DEFINE_MEMBERS(QxDb3dSolid, QxDbEntity, u"QxDb3dSolid")

QxWChar* QxDbEntity::layerName() const {
  if (database() == nullptr) return nullptr;
  auto* record = HostSim::classCast<QxDbSymbolTableRecord>(database()->objectAt(_layerId));
  if (record == nullptr) return nullptr;
  return HostSim::detail::newResultText(record->nameText());
}

void QxDbText::setText(const QxWChar* text) { _text = textOrEmpty(text); }
void QxDbAttribute::setTag(const QxWChar* tag) { _tag = textOrEmpty(tag); }
QxWChar* QxDbMText::contents() const { return HostSim::detail::newResultText(_contents); }
void QxDbMText::setContents(const QxWChar* contents) { _contents = textOrEmpty(contents); }
void QxDbMLeader::setText(const QxWChar* text) { _text = textOrEmpty(text); }

void QxDbArc::set(const QxGePoint3d& center, double radius, double startAngle, double endAngle) {
  _center = center;
  _radius = radius;
  _startAngle = startAngle;
  _endAngle = endAngle;
}

void QxDbMInsertBlock::setArray(uint16_t rows, uint16_t columns, double rowSpacing, double columnSpacing) {
  _rows = rows;
  _columns = columns;
  _rowSpacing = rowSpacing;
  _columnSpacing = columnSpacing;
}
