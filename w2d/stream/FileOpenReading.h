// Opening a W2D stream in the modes that find their way through the stream's directory: mode 4
// reads the header, finds the trailer at the end of the stream and reads the directory it
// points at; mode 5 reads the whole stream to its end marker and then stands at the start of the
// old directory, so that what is written next replaces directory and trailer.
//
// The stream's last bytes close the directory and end the stream; the directory's own offset
// stands just before them:
//
//   ASCII directory   ... 11 decimal digits  ")\r\n(EndOfDWF)\r\n"          (15)
//                                            ")\r\r\n(EndOfDWF)\r\r\n"      (17)
//                                            ")(EndOfDWF)\r\n"              (13)
//   binary directory  ... int32 offset (LE)  the same three with '}' for ')'
//
// The CR CR LF endings are what a text-mode stream makes of CR LF.
#ifndef W2D_FILEOPENREADING_H
#define W2D_FILEOPENREADING_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

struct WT_Directory_Opening {
  // The rest of WT_File::open_file for the reading modes, once the stream is open and the
  // statistics exist: modes 4 and 5 go on to their directory, every other mode is open. When
  // modes 4 and 5 fail, the stream is released again, writing nothing.
  static WT_Result::Enum continue_open(WT_File& file);

  // Mode 4: the header, the trailer, the directory offset it gives, and the directory there.
  static WT_Result::Enum read_directory(WT_File& file);
  // Mode 5: the whole stream, dispatched, then the old directory. A stream whose reading fails
  // (anything but the end marker) is not opened, and neither is one without a directory, where
  // writing would otherwise begin over the stream's first bytes.
  static WT_Result::Enum open_for_update(WT_File& file);

  // Looks for one of the six endings at the end of the stream, through the stream callbacks
  // alone, and leaves the stream where it stood. found tells whether one matched; then binary
  // tells the directory's form and distance how far before the stream's end its offset begins.
  // Result_Stream_Open_Failed when a seek, a tell or a read does not do what was asked.
  static WT_Result::Enum find_trailer(WT_File& file, bool& found, bool& binary,
                                      int32_t& distance);
  // Stands the stream at offset, checked by telling the position afterwards;
  // Result_Not_Supported when the stream cannot be placed there.
  static WT_Result::Enum seek_to_directory(WT_File& file, uint32_t offset);
  // Reads the directory offset that stands before a trailer of the form given, the stream being
  // placed at its first byte.
  static WT_Result::Enum read_directory_offset(WT_File& file, bool binary, uint32_t& offset);
};

#endif
