// The DMM entity information: what every registered DMM reactor receives with the begin-entity
// and end-entity notifications. Through it a reactor asks about the entity being plotted, gives
// it (under its block-reference path) a node number and a name, and attaches named property
// sets to nodes. Client modules call the operations by their order, so the order is an
// interface and never changes. Node numbers are 1 and up; -1 stands for no node.
//
// No operation lets an exception out: a failure gives the operation's "no" answer (false, null
// or 0), since the callers are other modules' reactors.
#ifndef EXTENSION_DMMENTITYREACTORINFO_H
#define EXTENSION_DMMENTITYREACTORINFO_H

#include <cstdint>

#include "extension/DMMRecords.h"

class QxDbEntity;
class QxRxObject;
class QxPlPlotLogger;

class QxDMMEntityReactorInfo {
 public:
  // True when there is host information and its status query does not answer 1.
  virtual bool forwardStatus(int32_t query) const = 0;                                         // 1
  // A new text (malloc'ed; the caller frees it with free) identifying the host's current entity
  // across sessions: the drawing's fingerprint GUID, each block reference's handle and "_",
  // then the entity's own handle. Empty when the GUID or the entity's handle cannot be read;
  // null without host information or current entity.
  virtual QxWChar* uniqueEntityId() const = 0;                                                 // 2
  virtual QxDbEntity* entity() const = 0;                                                      // 3
  // The host's object query; without host information the result becomes null.
  virtual QxRxObject* forwardIdQuery(QxRxObject*& result, int32_t kind, int32_t index) const = 0;  // 4
  // Copies the number and name of the current entity's node under the path into node; false
  // when it has none or its number has no record.
  virtual bool currentNode(DMMNodeRecord& node, QxDbObjectIdArray path) const = 0;             // 5
  // The number above the largest one that has a record (1 after a reset); 0 without a node
  // cache or when no number is left.
  virtual int32_t nextFreeNodeNumber() const = 0;                                              // 6
  virtual bool findNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t& number) const = 0;  // 7
  // The record of the number (kept by the cache); null below 1 or without a record.
  virtual const DMMNodeRecord* nodeRecord(int32_t number) const = 0;                           // 8
  virtual QxPlPlotLogger* plotLogger() const = 0;                                              // 9
  // Gives the current entity under the path the number; see setNodeNumber.
  virtual bool setCurrentNodeNumber(int32_t number, QxDbObjectIdArray path) = 0;               // 10
  // Names the node: true when the number is 1 or more and has a record. A name longer than a
  // W2D reader takes (kLongestNodeName units) is refused, so that the stream stays readable.
  virtual bool setNodeName(int32_t number, const QxWChar* name) = 0;                           // 11
  virtual bool addPropertySet(const DMMPropertySetRecord* record) = 0;                         // 12
  virtual bool attachPropertySets(const DMMNameListRecord* names, const int32_t* number) = 0;  // 13
  // Asks that the host be told the entity's output changed.
  virtual void markTouched() = 0;                                                              // 14
  // The host's request operation with 3 in place of the first argument; 0 without host
  // information.
  virtual int32_t forwardHostRequest(int32_t request, int32_t argument, intptr_t data) = 0;    // 15
  // Gives (id, path) the number: false without host information or node cache, for a number
  // below 1, or when the key already has a number (the first node given stays). A number
  // without a record gets one, with the empty name.
  virtual bool setNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t number) = 0;     // 16
  // The 3D DWF publisher's operations; false without a publisher (or one not ready).
  virtual bool forwardToPublisher(intptr_t first, intptr_t second, intptr_t third) = 0;        // 17
  virtual bool forwardToPublisherIfReady(intptr_t first, intptr_t second, intptr_t third) = 0; // 18
  virtual QxArray<int32_t>* graphicIds() = 0;                                                  // 19
  virtual QxDbObjectIdArray* blockRefPath() = 0;                                               // 20
  virtual ~QxDMMEntityReactorInfo() = default;                                                 // 21
};

#endif
