// The reader's vocabulary: turns the opcode just read into a new, default object of the class
// that reads what follows it. Which byte, which name and which sized-block code stands for which
// class is stated here and nowhere else; so are the classes chosen by the state of the stream
// (the current fill, the drawing version). Unknown names and codes become WT_Unknown objects,
// which keep their bytes; an unknown single byte cannot be passed over, since its length is not
// known, and is an error.
#ifndef W2D_OBJECTFACTORY_H
#define W2D_OBJECTFACTORY_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;
class WT_Object;
class WT_Opcode;
class WT_Rendition;

class WT_Object_Factory {
 public:
  // Statistics slots: 0-255 the single bytes by value; extended opcodes from 256 on, with these
  // two for the names and the sized-block codes that no class reads.
  static constexpr int32_t Unknown_Name_Slot = 292;
  static constexpr int32_t Unknown_Code_Slot = 302;

  // A new object for the opcode (owned by the caller), or null with the reason in result:
  // Result_Unknown_Byte_Opcode for a single byte that no class reads, Result_Not_Supported for a
  // bare word or a lone ')', Result_No_Memory when the object cannot be had. The rendition is
  // the one whose fill and drawing version decide between classes (the file's current one);
  // the opcode is counted in the file's statistics, when it keeps them, before the object is
  // made.
  static WT_Object* make_object(const WT_Opcode& opcode, WT_Rendition& rendition,
                                WT_Result::Enum& result, WT_File& file);

  // The statistics slot of the opcode, or -1 for the forms that are never counted.
  static int32_t statistics_slot(const WT_Opcode& opcode);

  // Whether make_object makes a polyline of the class itself for the single-byte opcode `byte`,
  // asking the rendition about its fill (and so marking it) where make_object would. The
  // reading loop asks before it reads such a polyline into the one it has in hand.
  static bool makes_polyline(uint8_t byte, WT_Rendition& rendition);
};

#endif
