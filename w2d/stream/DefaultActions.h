// The actions a new file puts in its action table, one per slot. With them a read stream keeps the
// file's current rendition in step with what the stream has in force: an attribute read becomes
// the current attribute, the drawing's informational strings, time stamps, views and units go
// into the current rendition's drawing info, a compressed-run marker switches decompression on,
// an origin moves the base point and the end-of-stream object ends the reading loop. Drawables
// and the other objects are dropped; clients that want them replace their slots.
#ifndef W2D_DEFAULTACTIONS_H
#define W2D_DEFAULTACTIONS_H

#include <cstdint>

#include "w2d/stream/ActionSlot.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Result.h"

struct WT_Default_Actions {
  // The default action of a slot: WT_File::ignore_object for the slots that do nothing, and for
  // numbers outside the table.
  static WT_Object_Handler for_slot(int32_t slot) noexcept;

  // Calls the file's action in the slot with the object: the body of every class's dispatch.
  // Result_Not_Supported when the slot is outside the table.
  static WT_Result::Enum dispatch(WT_Object& object, WT_File& file, WT_Action_Slot::Enum slot);

  // Result_Bad_Stream_Data when a compressed run is already being read (runs do not nest), or
  // when the marker names no compression the reader knows; else the run's compression becomes
  // the file's, so that the next read goes through its decompressor.
  static WT_Result::Enum compressed_data_moniker(WT_Object& object, WT_File& file);
  // The origin becomes the file's base point, from which the next relative points count.
  static WT_Result::Enum origin(WT_Object& object, WT_File& file);
  // The file's directory becomes a copy of the directory read.
  static WT_Result::Enum directory(WT_Object& object, WT_File& file);
};

#endif
