// The entity reactor: the host calls it for every entity it plots on a sheet. For each entity it
// sends the DMM begin-entity and end-entity notifications with the entity's block-reference
// path; it marks the entity's graphics in the host DWF driver's W2D stream with the entity's
// node, by putting an object node into the stream's pending rendition so that the next graphics
// are written after a node opcode; it tells the driver's extension object about texts, hatches,
// layer changes, arcs and circles and the model-to-sheet transform; and it drives the hyperlinks
// and block stacks (extension/Hyperlinks.h, extension/BlockStack.h).
//
// Node marking runs across the entities of a sheet: an opcode goes out only when the number
// changes, an entity without a node gets back the node that was current in the stream when the
// stream was first found (the saved node), and an entity with a node of its own inside a
// top-level block reference that has a node takes the block reference's node.
//
// The W2D stream is the driver's, and the reactor holds it for one sheet only: it is looked up
// at the sheet's first entity and again at the second (the driver may replace its stream once
// the sheet began drawing), each time before the begin-entity notification, in which client
// modules may already choose a node through the DMM helper; and it is forgotten when the sheet
// ends and when the plot ends, so that nothing is written into a stream the driver has deleted.
//
// Every host callback keeps its failures to itself: a step that fails (a W2D or DWF toolkit
// failure, a host call, memory) is skipped and the callback goes on with the next.
#ifndef EXTENSION_ENTITYREACTOR_H
#define EXTENSION_ENTITYREACTOR_H

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "extension/EntityKinds.h"
#include "extension/EntityNodeLookup.h"
#include "extension/Hyperlinks.h"
#include "extension/NestedEntityLevels.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "w2d/ObjectNode.h"

class WT_File;

class EntityReactor : public QxApPlotEntityReactor, private NestedLevelSteps {
 public:
  // Where the sheet stands with the device option "DWF WT_File Pointer".
  enum FileOptionState : int32_t { kFileOptionUnknown = 0, kNoFileOption = 1, kHasFileOption = 2 };

  EntityReactor();
  // Deletes the block stacks still held.
  ~EntityReactor() override;
  EntityReactor(const EntityReactor&) = delete;
  EntityReactor& operator=(const EntityReactor&) = delete;

  // The cached layer is forgotten, and so is a URL layer in force.
  void entitiesStarting(QxApPlotEntityReactorInfo* info) override;
  // Drops the block stacks left (none are pushed while hyperlinks are omitted).
  void entitiesFinished(QxApPlotEntityReactorInfo* info) override;
  // Hands the model-to-sheet transform of the viewport to the extension object.
  void viewportStarting(QxApPlotEntityReactorInfo* info) override;
  void entityStarting(QxApPlotEntityReactorInfo* info) override;
  void entityFinished(QxApPlotEntityReactorInfo* info) override;
  // The nesting levels inside an entity: the levels left are ended and those entered described
  // (extension/NestedEntityLevels.h).
  void nestedEntityChanged(QxApPlotEntityReactorInfo* info, const QxArray<QxRxObject*>& chain, int64_t marker,
                           bool topLevel) override;

  // Text and hatch ids, the layer, the entity's hyperlinks and, for a block reference, its
  // block stack; fromStart is true when called from the entity's start.
  void describeEntity(QxApPlotEntityReactorInfo* info, bool fromStart) override;
  // The block stack pop, the collected text, the end ids and the DMM end-entity notification;
  // topLevel is true for the entity itself. The DMM notification goes out once per entity, so
  // that DMM reactors see one end for each begin, however many nested levels end.
  void endEntity(QxApPlotEntityReactorInfo* info, bool topLevel) override;
  // Reports the entity's layer when it differs from the last one reported (for an entity on
  // layer "0" inside block references, the layer of the innermost one not on "0").
  void reportLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity);

  // The sheet's settings, set by the layout reactor.
  // The per-sheet reset: no W2D file, the file option not yet known, the saved node in
  // effect, no insert object or insert node; the PDFSHX value of the sheet.
  void beginSheet(int16_t pdfShxValue);
  // The end of a sheet or of the plot: the sheet's W2D stream and the node last put into it are
  // forgotten (the driver closes and deletes its streams once the sheet is written).
  void endSheet();
  void setExtensionObject(EPlotExtensionObject* extension) { _extension = extension; }
  EPlotExtensionObject* extensionObject() const { return _extension; }
  void setUnitsText(const DWFCore::DWFWChar* units) { _unitsText = units != nullptr ? units : u""; }
  void setOmitLayers(bool omit) { _omitLayers = omit; }
  void setOmitHyperlinks(bool omit) { _hyperlinks.omitHyperlinks = omit; }

  // Another module's choice of the current node (the DMM helper object): -1 puts the saved
  // node back. Nothing without a W2D file or node cache, or for a number without a record.
  void setCurrentObjectNode(int32_t number);

  WT_File* w2dFile() const { return _w2dFile; }
  FileOptionState fileOptionState() const { return _fileOptionState; }
  const WT_Object_Node& savedNode() const { return _savedNode; }
  // The number last put into the pending rendition; 0 while the saved node is in effect.
  int32_t lastNodeNumber() const { return _lastNodeNumber; }
  const HyperlinkState& hyperlinks() const { return _hyperlinks; }
  const NestedEntityLevels& nestedLevels() const { return _levels; }

 private:
  void emitEntityHyperlinks(QxApPlotEntityReactorInfo* info, QxDbEntity* entity,
                            const ExtraHyperlink* extra) override;
  void startEntity(QxApPlotEntityReactorInfo* info);
  // describeEntity for the host's current entity (not null) and its kinds, already found.
  void describeEntity(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds, bool fromStart);
  // Finds the W2D file: at the sheet's first entity, again at the second, then kept. True
  // when one is known.
  bool lookUpW2DFile(QxApPlotEntityReactorInfo* info);
  WT_File* fileFromDevice(QxApPlotEntityReactorInfo* info, bool settlesState);
  // Puts the node of the number (the saved node for -1) into the pending rendition when it is
  // not the one in effect, telling the host once (hostTouched) that the entity's output changed.
  // The saved node is put back also when it is in effect already. Used for the entity's own
  // node and for the DMM helper's choice alike.
  void markNode(int32_t number, QxApPlotEntityReactorInfo* info, bool& hostTouched);
  // Forgets the stream and what the reactor knows of it.
  void forgetStream();
  // The second lookup found another stream: the node in effect is put into it again.
  void carryNodeOver();
  void putSavedNode();
  // False, with nothing put, when the number has no record.
  bool putNode(int32_t number);
  // The kinds are the entity's (extension/EntityKinds.h).
  void describeIds(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds);
  void describeLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds);
  void reportLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds);
  // The name of the entity's layer. The host hands each name out as a new copy, and entities
  // change layers far more often than a sheet has layers, so the names met in a sheet are kept
  // by layer id until the sheet ends.
  const std::u16string& layerNameOf(const QxDbEntity* entity);

  void touchHost(QxApPlotEntityReactorInfo* info);
  // The host's own implementation behind the entity information, or null. The host passes the
  // same information object for every entity, so the answer is kept for the object last asked
  // about, as long as it is of the same dynamic type.
  QxApPlotReactorInfoImp* hostImplementation(QxApPlotEntityReactorInfo* info);

  // A layer id as a key: its value, and the database's serial for a non-null id (as id
  // equality takes them).
  struct LayerKey {
    uint64_t value;
    uint64_t serial;
    bool operator==(const LayerKey& other) const noexcept = default;
  };
  struct LayerKeyHash {
    size_t operator()(const LayerKey& key) const noexcept;
  };

  // What is kept of a layer met in the sheet: its name and whether its record is on.
  struct LayerAnswers {
    enum Shown : int8_t { kNotAsked, kOn, kOff };
    std::u16string name;
    Shown shown = kNotAsked;
  };
  static LayerKey keyOf(const QxDbObjectId& layerId) { return LayerKey{layerId.asValue(), layerId.databaseSerial()}; }
  // The name of the layer of the id (the entity's own layer), with what is kept of it for the
  // sheet (null for a null id, whose name is asked for each time).
  const std::u16string& layerNameOf(const QxDbEntity* entity, const QxDbObjectId& layerId, LayerAnswers*& kept);
  // What is kept of the layer of the key, or null.
  LayerAnswers* keptLayer(const LayerKey& key);
  // Whether the layer record of the id (an entity's own layer, with what is kept of it) opens and
  // is on. Kept with the layer's name for the sheet once the record opened; a record that does
  // not open is asked again next time.
  bool ownLayerIsOn(const QxDbObjectId& layerId, LayerAnswers* kept);

  QxDbObjectId _cachedLayerId;
  std::unordered_map<LayerKey, LayerAnswers, LayerKeyHash> _layerNames;
  // The layer found last and its key: an entity's layer is asked for more than once, and the
  // entries stay where they are in the map until the sheet ends.
  LayerKey _lastLayerKey{0, 0};
  LayerAnswers* _lastLayer = nullptr;
  // The layers found lately, by their key's hash: entities go back and forth between a few
  // layers, and a slot answers without searching the map.
  struct LayerSlot {
    LayerKey key{0, 0};
    LayerAnswers* answers = nullptr;
  };
  static constexpr size_t kLayerSlots = 16;
  LayerSlot _layerSlots[kLayerSlots];
  // Forgets what was kept for the sheet: layers, the host implementation, hyperlink extensions.
  void forgetSheetAnswers();
  // The name of a layer with a null id, asked for each time.
  std::u16string _unkeptLayerName;
  bool _urlLayer = false;
  bool _blockLayer = false;
  EPlotExtensionObject* _extension = nullptr;
  std::u16string _unitsText;
  bool _omitLayers = false;
  WT_File* _w2dFile = nullptr;
  WT_Object_Node _savedNode;
  // The saved node is taken once per sheet, when the stream is first found.
  bool _savedNodeTaken = false;
  int32_t _lastNodeNumber = 0;
  EntityNodeLookup _nodeLookup;
  bool _secondLookupDone = false;
  int16_t _pdfShxValue = 1;
  FileOptionState _fileOptionState = kFileOptionUnknown;
  HyperlinkState _hyperlinks;
  NestedEntityLevels _levels;
  bool _multileader = false;
  // The DMM end-entity notification went out for the current entity: an entity gets one, however
  // many of its levels are ended.
  bool _endEntitySent = false;
  // The block-reference path of the entity being started, and whether one is being started.
  QxDbObjectIdArray _entityPath;
  bool _startingEntity = false;
  // The kinds of the classes met in the sheet.
  EntityKindCache _kinds;
  // The information object last asked about, its dynamic type and its host implementation.
  const QxApPlotEntityReactorInfo* _hostInfo = nullptr;
  const std::type_info* _hostInfoType = nullptr;
  QxApPlotReactorInfoImp* _hostInfoImp = nullptr;
};

// The module's one entity reactor.
EntityReactor& moduleEntityReactor();

// The model-to-sheet transform of the host's current plot view: rows 0 to 2 the images of the
// unit axes (X and Y scaled by the view's scale factors), row 3 the image of the origin moved by
// the view's centre and the entity information's offsets. The identity without a view.
void buildPlotTransform(PlotTransform& transform, const QxApPlotEntityReactorInfo* info);

// Whether the class is the host class registered as "QxDbViewRepBlockReference".
bool isViewRepBlockReferenceClass(const QxRxClass* rxClass);

#endif
