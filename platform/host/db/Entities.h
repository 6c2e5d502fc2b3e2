// The entity classes of the host's drawing database that plotting meets: texts, multiline texts,
// multileaders, hatches, arcs, circles, lines, block references (with multiple inserts and
// their subclasses), attributes, block ends and the 3D objects whose derivation the module tests.
#ifndef PLATFORM_HOST_DB_ENTITIES_H
#define PLATFORM_HOST_DB_ENTITIES_H

#include <map>
#include <string>
#include <vector>

#include "platform/host/Geometry.h"
#include "platform/host/db/Object.h"

// One hyperlink as the host keeps it: address, description, sub-location and flags.
struct QxDbHyperlinkData {
  std::u16string address;
  std::u16string description;
  std::u16string subLocation;
  int32_t flags = 0;
};

class QX_EXPORT QxDbEntity : public QxDbObject {
  QX_RX_DECLARE_MEMBERS(QxDbEntity);

 public:
  QxDbObjectId layerId() const { return _layerId; }
  // The name of the entity's layer, allocated with malloc (the caller frees it with free); null
  // when the layer cannot be found.
  QxWChar* layerName() const;

  // Stand-in data: the hyperlinks of the entity's hyperlink collection, the sub-entity hyperlinks
  // by sub-entity marker, and a switch that makes the collection query fail for this entity.
  void setLayer(QxDbObjectId layerId) { _layerId = layerId; }
  std::vector<QxDbHyperlinkData>& hyperlinks() { return _hyperlinks; }
  const std::vector<QxDbHyperlinkData>& hyperlinks() const { return _hyperlinks; }
  std::map<int64_t, QxDbHyperlinkData>& subHyperlinks() { return _subHyperlinks; }
  const std::map<int64_t, QxDbHyperlinkData>& subHyperlinks() const { return _subHyperlinks; }
  bool failsHyperlinkQuery() const { return _failsHyperlinkQuery; }
  void setFailsHyperlinkQuery(bool fails) { _failsHyperlinkQuery = fails; }

 private:
  QxDbObjectId _layerId;
  std::vector<QxDbHyperlinkData> _hyperlinks;
  std::map<int64_t, QxDbHyperlinkData> _subHyperlinks;
  bool _failsHyperlinkQuery = false;
};

class QX_EXPORT QxDbText : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbText);

 public:
  // The text itself, owned by the entity.
  const QxWChar* text() const { return _text.c_str(); }
  QxGePoint3d position() const { return _position; }
  double height() const { return _height; }

  void setText(const QxWChar* text);
  void setPosition(const QxGePoint3d& position) { _position = position; }
  void setHeight(double height) { _height = height; }

 private:
  std::u16string _text;
  QxGePoint3d _position;
  double _height = 1.0;
};

// An attribute of a block reference. It derives from the text class, so every test for a text
// also holds for an attribute.
class QX_EXPORT QxDbAttribute : public QxDbText {
  QX_RX_DECLARE_MEMBERS(QxDbAttribute);

 public:
  const QxWChar* tag() const { return _tag.c_str(); }
  void setTag(const QxWChar* tag);

 private:
  std::u16string _tag;
};

class QX_EXPORT QxDbMText : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbMText);

 public:
  // The contents, allocated with malloc (the caller frees them with free).
  QxWChar* contents() const;
  void setContents(const QxWChar* contents);
  const std::u16string& contentsText() const { return _contents; }
  // Where the text's first line begins, and its height.
  QxGePoint3d location() const { return _location; }
  double textHeight() const { return _textHeight; }
  void setLocation(const QxGePoint3d& location) { _location = location; }
  void setTextHeight(double height) { _textHeight = height; }

 private:
  std::u16string _contents;
  QxGePoint3d _location;
  double _textHeight = 1.0;
};

class QX_EXPORT QxDbMLeader : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbMLeader);

 public:
  // The kind of content the leader carries; the stand-in calls 1 a multiline text content.
  int32_t contentType() const { return _contentType; }
  void setContentType(int32_t type) { _contentType = type; }
  const std::u16string& text() const { return _text; }
  void setText(const QxWChar* text);
  // Where the leader's content sits.
  QxGePoint3d location() const { return _location; }
  void setLocation(const QxGePoint3d& location) { _location = location; }

 private:
  int32_t _contentType = 0;
  std::u16string _text;
  QxGePoint3d _location;
};

class QX_EXPORT QxDbHatch : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbHatch);

 public:
  // The outer boundary, a closed loop of points.
  std::vector<QxGePoint3d>& boundary() { return _boundary; }
  const std::vector<QxGePoint3d>& boundary() const { return _boundary; }

 private:
  std::vector<QxGePoint3d> _boundary;
};

class QX_EXPORT QxDbCircle : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbCircle);

 public:
  QxGePoint3d center() const { return _center; }
  double radius() const { return _radius; }
  void setCenter(const QxGePoint3d& center) { _center = center; }
  void setRadius(double radius) { _radius = radius; }

 private:
  QxGePoint3d _center;
  double _radius = 1.0;
};

class QX_EXPORT QxDbArc : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbArc);

 public:
  QxGePoint3d center() const { return _center; }
  double radius() const { return _radius; }
  double startAngle() const { return _startAngle; }
  double endAngle() const { return _endAngle; }
  void set(const QxGePoint3d& center, double radius, double startAngle, double endAngle);

 private:
  QxGePoint3d _center;
  double _radius = 1.0;
  double _startAngle = 0.0;
  double _endAngle = 0.0;
};

class QX_EXPORT QxDbLine : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbLine);

 public:
  QxGePoint3d startPoint() const { return _start; }
  QxGePoint3d endPoint() const { return _end; }
  void set(const QxGePoint3d& start, const QxGePoint3d& end) {
    _start = start;
    _end = end;
  }

 private:
  QxGePoint3d _start;
  QxGePoint3d _end;
};

// A plain polyline through its vertices (2D, in the drawing's XY plane), open or closed.
class QX_EXPORT QxDbPolyline : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbPolyline);

 public:
  const std::vector<QxGePoint3d>& vertices() const { return _vertices; }
  bool isClosed() const { return _closed; }
  void set(const std::vector<QxGePoint3d>& vertices, bool closed) {
    _vertices = vertices;
    _closed = closed;
  }

 private:
  std::vector<QxGePoint3d> _vertices;
  bool _closed = false;
};

class QX_EXPORT QxDbBlockReference : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbBlockReference);

 public:
  // The block definition (a block table record) that the reference inserts.
  QxDbObjectId blockId() const { return _block; }
  QxGePoint3d position() const { return _position; }
  // The reference's attributes, in the order they are plotted.
  const std::vector<QxDbObjectId>& attributeIds() const { return _attributes; }
  // The block end that closes the reference's contents when it is plotted.
  QxDbObjectId blockEndId() const { return _blockEnd; }

  void setBlockId(QxDbObjectId block) { _block = block; }
  void setPosition(const QxGePoint3d& position) { _position = position; }
  void appendAttribute(QxDbObjectId attribute) { _attributes.push_back(attribute); }
  void setBlockEndId(QxDbObjectId blockEnd) { _blockEnd = blockEnd; }

 private:
  QxDbObjectId _block;
  QxGePoint3d _position;
  std::vector<QxDbObjectId> _attributes;
  QxDbObjectId _blockEnd;
};

// A block reference repeated in rows and columns.
class QX_EXPORT QxDbMInsertBlock : public QxDbBlockReference {
  QX_RX_DECLARE_MEMBERS(QxDbMInsertBlock);

 public:
  uint16_t rows() const { return _rows; }
  uint16_t columns() const { return _columns; }
  double rowSpacing() const { return _rowSpacing; }
  double columnSpacing() const { return _columnSpacing; }
  void setArray(uint16_t rows, uint16_t columns, double rowSpacing, double columnSpacing);

 private:
  uint16_t _rows = 1;
  uint16_t _columns = 1;
  double _rowSpacing = 0.0;
  double _columnSpacing = 0.0;
};

// The block reference of a drawing view; registered under "QxDbViewRepBlockReference".
class QX_EXPORT QxDbViewRepBlockReference : public QxDbBlockReference {
  QX_RX_DECLARE_MEMBERS(QxDbViewRepBlockReference);
};

// A block reference whose contents the host computes; any other subclass of the block reference.
class QX_EXPORT QxDbDynamicBlockReference : public QxDbBlockReference {
  QX_RX_DECLARE_MEMBERS(QxDbDynamicBlockReference);
};

// The end of a block reference's contents in the plot.
class QX_EXPORT QxDbBlockEnd : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbBlockEnd);
};

class QX_EXPORT QxDbSequenceEnd : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDbSequenceEnd);
};

class QX_EXPORT QxDb3dPolylineVertex : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDb3dPolylineVertex);
};

class QX_EXPORT QxDb3dSolid : public QxDbEntity {
  QX_RX_DECLARE_MEMBERS(QxDb3dSolid);
};

#endif
