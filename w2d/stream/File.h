// The W2D stream object. It owns the byte stream (through seven replaceable callbacks), the
// table of per-class actions that read objects are dispatched to, the write and read policy,
// the two renditions, the lists of definitions met so far, the state of every resumable
// primitive reader and the primitive writers through which every byte of every object goes out.
#ifndef W2D_FILE_H
#define W2D_FILE_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "dwfcore/Core.h"
#include "w2d/stream/ActionSlot.h"
#include "w2d/DashPatternList.h"
#include "w2d/Directory.h"
#include "w2d/stream/FIFO.h"
#include "w2d/stream/FileHeuristics.h"
#include "w2d/LayerList.h"
#include "w2d/LogicalBox.h"
#include "w2d/LogicalPoint.h"
#include "w2d/ObjectNodeList.h"
#include "w2d/stream/Opcode.h"
#include "w2d/RGBA32.h"
#include "w2d/stream/Rendition.h"
#include "w2d/stream/Result.h"
#include "w2d/ToolkitString.h"

class WT_Compressor;
class WT_DeCompressor;
class WT_Drawable;
class WT_File;
class WT_File_Stats;
class WT_Object;

// Raw storage of an object that the reading loop has destroyed, kept for the next object of the
// same size (w2d/ObjectFactory.cpp), so that a stream of like objects costs no allocation per
// object. Only a maker knows the size of the class it made, so it notes the object and the size.
struct WT_Object_Storage {
  WT_Object_Storage() noexcept = default;
  WT_Object_Storage(const WT_Object_Storage&) = delete;
  WT_Object_Storage& operator=(const WT_Object_Storage&) = delete;
  ~WT_Object_Storage() {
    ::operator delete(bytes);
    ::operator delete(older_bytes);
    if (live_unknown != nullptr) delete_live_unknown(live_unknown);
    if (live_polyline != nullptr) delete_live_polyline(live_polyline);
  }

  void* bytes = nullptr;  // no object lives here
  std::size_t size = 0;
  // The storage kept before it, of another class's size, so that two classes read in turn (an
  // object node before each drawable) both find theirs.
  void* older_bytes = nullptr;
  std::size_t older_size = 0;
  const WT_Object* made = nullptr;  // the object the factory made last, and its size
  std::size_t made_size = 0;
  // An unknown object kept whole, emptied to its default state, so that its byte buffer serves
  // the next unknown object too; deleted through the function its keeper set.
  WT_Object* live_unknown = nullptr;
  void (*delete_live_unknown)(WT_Object*) = nullptr;
  // The same for a polyline, the most common object of a plotted drawing: made as new rather
  // than destroyed and built again.
  WT_Object* live_polyline = nullptr;
  void (*delete_live_polyline)(WT_Object*) = nullptr;
};

// An action: what the file does with an object of one class once it has been read.
typedef WT_Result::Enum (*WT_Object_Handler)(WT_Object& object, WT_File& file);

// The stream callbacks. Each is a plain function; the stream handle they share is the file's.
typedef WT_Result::Enum (*WT_Stream_Open_Callback)(WT_File& file);
typedef WT_Result::Enum (*WT_Stream_Close_Callback)(WT_File& file);
typedef WT_Result::Enum (*WT_Stream_Read_Callback)(WT_File& file, int32_t count,
                                                   int32_t& count_read, void* buffer);
// A seek relative to the current position; the distance may be negative.
typedef WT_Result::Enum (*WT_Stream_Seek_Callback)(WT_File& file, int32_t distance,
                                                   int32_t& distance_moved);
typedef WT_Result::Enum (*WT_Stream_End_Seek_Callback)(WT_File& file);
typedef WT_Result::Enum (*WT_Stream_Tell_Callback)(WT_File& file, int32_t& position);
typedef WT_Result::Enum (*WT_Stream_Write_Callback)(WT_File& file, int32_t count,
                                                    const void* bytes);

class WT_File {
 public:
  enum Mode : int32_t {
    Mode_Closed = 0,
    Mode_Read = 1,
    Mode_Write = 2,
    Mode_Write_Directory = 3,   // closing refuses a target version of 54 or below
    Mode_Read_Directory = 4,    // reads the header, then the trailer and the directory
    Mode_Update_Directory = 5,  // reads to the end marker, then writes over the directory
  };

  // Throws WT_Result::Result_No_Memory when the current rendition cannot be allocated.
  WT_File();
  WT_File(const WT_File&) = delete;
  WT_File& operator=(const WT_File&) = delete;
  virtual ~WT_File();

  // The operations below are virtual so that a client may derive from the file and replace
  // any of them; the toolkit calls a file only through them.
  virtual WT_Result::Enum close_file();
  virtual WT_Result::Enum open_file();
  virtual int32_t library_major_version() const { return 6; }
  virtual int32_t library_minor_version() const { return 1; }
  virtual WT_Object* active_object();
  virtual WT_Logical_Point base_point() const;
  virtual void set_active_object(WT_Object* object);
  virtual WT_Dash_Pattern_List& dash_patterns();
  virtual WT_Rendition& pending_rendition();
  virtual WT_Layer_List& layers();
  virtual WT_Rendition& current_rendition();
  virtual WT_Object* fetched_object();
  virtual WT_Object_Node_List& object_nodes();
  virtual void set_stream_handle(void* handle);
  virtual void* stream_handle() const;
  virtual WT_Result::Enum fetch_next_object();
  virtual WT_Result::Enum build_next_object();
  virtual WT_Result::Enum run_next_object();
  // The one path of every byte written: raw, or through the compressor while compression is
  // allowed. Switching compression off between two objects ends the open run first.
  virtual WT_Result::Enum write_bytes(int32_t count, const void* bytes);
  // point = base point + delta; the point becomes the base point.
  virtual WT_Logical_Point from_relative_point(const WT_Logical_Point& delta);
  // Writes the drawable held back for merging, once; the result of its writer.
  virtual WT_Result::Enum flush_held_drawable();
  // delta = point - base point; the point becomes the base point.
  virtual WT_Logical_Point to_relative_point(const WT_Logical_Point& point);
  // A whole list, in place, with the same result as the call per point above. A file of this
  // very class cannot have replaced the two, so its lists take a plain loop instead of a
  // virtual call per point; a derived file's lists go through its own functions.
  void from_relative_points(int32_t count, WT_Logical_Point* points);
  void to_relative_points(int32_t count, WT_Logical_Point* points);
  // True for a file of this very class, whose conversions are the ones above: the point lists
  // may then be converted while their bytes are read or written. A derived file may have
  // replaced to_relative_point and from_relative_point, which then see every point.
  bool converts_points_plainly() const noexcept {
    if (m_plain_class < 0) m_plain_class = is_file_class_itself() ? 1 : 0;
    return m_plain_class != 0;
  }

  // The primitive writers. Each returns Result_Done or the first failure, at which it stops.
  // Counts that are negative, or too large for the form, are refused with
  // Result_Bad_Stream_Data before anything is written.
  WT_Result::Enum write_byte(uint8_t value);
  WT_Result::Enum write_int16(int16_t value);  // little-endian, as every binary value
  WT_Result::Enum write_uint16(uint16_t value);
  WT_Result::Enum write_int32(int32_t value);
  WT_Result::Enum write_uint32(uint32_t value);
  WT_Result::Enum write_decimal_uint32(uint32_t value);  // "%u"
  WT_Result::Enum write_decimal_int32(int32_t value);    // "%d"
  WT_Result::Enum write_padded_int32(int32_t value);     // "%011d"
  WT_Result::Enum write_padded_uint32(uint32_t value);   // "%011u"
  WT_Result::Enum write_padded_real(double value);       // "%011g"
  WT_Result::Enum write_int16_width6(int16_t value);     // "%6d"
  // The file's number format, with a decimal comma turned into '.'.
  WT_Result::Enum write_real(double value);
  WT_Result::Enum write_padded_point(const WT_Logical_Point& point);  // "%011d,%011d"
  // "x,y" per point, a blank before every point but the first.
  WT_Result::Enum write_point_list_text(int32_t count, const WT_Logical_Point* points);
  // Little-endian coordinate pairs in one pass: int32 each, or int16 each for points that the
  // caller has made relative and that fit (any that does not fit is refused).
  WT_Result::Enum write_points32(int32_t count, const WT_Logical_Point* points);
  WT_Result::Enum write_points16(int32_t count, const WT_Logical_Point* points);
  // Absolute points written as their deltas from the base point, which moves along them, in
  // one pass: the bytes, the pieces handed to write_bytes and the base point are those of
  // to_relative_points on pieces of 256 points, each then written by write_points16 (narrow)
  // or write_points32; zero_first writes the first delta as (0, 0), for a list behind an
  // origin. Only for a file that converts points plainly (the caller checks).
  WT_Result::Enum write_point_deltas(int32_t count, const WT_Logical_Point* points, bool narrow,
                                     bool zero_first);
  // A short list of absolute points whose deltas all fit 16 bits (the first one's from the base
  // point included), with its opcode byte and, when counted, its packed count, handed to
  // write_bytes in one piece: the bytes and the base point are those of the opcode, the count and
  // write_point_deltas written one after the other. Taken only by a file that converts points
  // plainly while no compressed run is open or allowed; otherwise, or when a delta does not fit,
  // nothing is written or changed and written is false.
  static constexpr int32_t Short_List_Points = 256;
  WT_Result::Enum write_short_narrow_list(uint8_t opcode, bool counted, int32_t count,
                                          const WT_Logical_Point* points, bool& written);
  WT_Result::Enum write_rgba(const WT_RGBA32& color);       // 4 bytes R, G, B, A
  WT_Result::Enum write_rgba_text(const WT_RGBA32& color);  // "r,g,b,a"
  // Upper-case hexadecimal pairs; before every 30 bytes, a line break in ASCII streams and then
  // a TAB in both forms.
  WT_Result::Enum write_hex_bytes(int32_t count, const uint8_t* bytes);
  // One byte below 256, else 0 and the uint16 count - 256. Counts of 0 (whose byte would read
  // as the escape) and above 65,791 are refused.
  WT_Result::Enum write_packed_count(int32_t count);
  // The text bare when a reader would take it back whole, else in single quotes with a backslash
  // before each quote and backslash. It is quoted when forced, when empty, when it begins with
  // a double quote, or when it holds any byte of 0x20 or below, a single quote, a parenthesis,
  // a brace or a backslash.
  WT_Result::Enum write_string_token(const char* text, bool force_quotes);
  WT_Result::Enum write_string_token(int32_t length, const char* text, bool force_quotes);
  // The opening text, the number in decimal, a blank, the text as write_string_token(length,
  // text, false) gives it and a ')', gathered into one write: the bytes of those five writes.
  // A token the reader would refuse is refused with Result_Bad_Stream_Data before any byte.
  WT_Result::Enum write_number_and_token(const char* opening, int32_t number, int32_t length,
                                         const char* text);
  // Binary streams: '{', int32 unit count, the units little-endian, '}'. ASCII streams: a double
  // quote, four upper-case hexadecimal digits per unit, a double quote. The zero-terminated
  // form stops at the first 0 unit.
  WT_Result::Enum write_wide_string(const DWFCore::DWFWChar* text);
  WT_Result::Enum write_wide_string(int32_t count, const DWFCore::DWFWChar* units);
  // ASCII streams: CR LF and one blank per indentation level (and three more for the nested
  // form, the continuation lines of long lists); nothing in binary streams.
  WT_Result::Enum write_line_break();
  WT_Result::Enum write_nested_line_break();
  // The bytes of a zero-terminated ASCII text (opcode names and separators).
  WT_Result::Enum write_text(const char* text);

  // What every object but a holding drawable lets out before its own bytes: the held drawable
  // and a changed block reference of the pending rendition.
  WT_Result::Enum prepare_to_emit();

  // State that clients set before opening.
  Mode file_mode() const noexcept { return m_mode; }
  void set_file_mode(Mode mode) noexcept { m_mode = mode; }
  WT_Toolkit_String& filename() noexcept { return m_filename; }
  WT_File_Heuristics& heuristics() noexcept { return m_heuristics; }
  const WT_File_Heuristics& heuristics() const noexcept { return m_heuristics; }
  int32_t indentation() const noexcept { return m_indentation; }
  void set_indentation(int32_t indentation) noexcept;
  // The printf format of write_real. Only one floating-point conversion with flags, a width and
  // a precision below 100 is taken ("%.11g", "%011g", ...); anything else is refused with
  // Result_Not_Supported and the format stays as it was, since a caller's text must never
  // become an arbitrary printf format.
  const char* number_format() const noexcept { return m_number_format; }
  WT_Result::Enum set_number_format(const char* format);

  WT_Object_Handler action(WT_Action_Slot::Enum slot) const noexcept;
  void set_action(WT_Action_Slot::Enum slot, WT_Object_Handler handler) noexcept;
  // The action that does nothing.
  static WT_Result::Enum ignore_object(WT_Object& object, WT_File& file);

  WT_Stream_Open_Callback open_callback() const noexcept { return m_open_callback; }
  WT_Stream_Close_Callback close_callback() const noexcept { return m_close_callback; }
  WT_Stream_Read_Callback read_callback() const noexcept { return m_read_callback; }
  WT_Stream_Seek_Callback seek_callback() const noexcept { return m_seek_callback; }
  WT_Stream_End_Seek_Callback end_seek_callback() const noexcept { return m_end_seek_callback; }
  WT_Stream_Tell_Callback tell_callback() const noexcept { return m_tell_callback; }
  WT_Stream_Write_Callback write_callback() const noexcept { return m_write_callback; }
  void set_open_callback(WT_Stream_Open_Callback callback) noexcept { m_open_callback = callback; }
  void set_close_callback(WT_Stream_Close_Callback callback) noexcept { m_close_callback = callback; }
  void set_read_callback(WT_Stream_Read_Callback callback) noexcept { m_read_callback = callback; }
  void set_seek_callback(WT_Stream_Seek_Callback callback) noexcept { m_seek_callback = callback; }
  void set_end_seek_callback(WT_Stream_End_Seek_Callback callback) noexcept {
    m_end_seek_callback = callback;
  }
  void set_tell_callback(WT_Stream_Tell_Callback callback) noexcept { m_tell_callback = callback; }
  void set_write_callback(WT_Stream_Write_Callback callback) noexcept {
    m_write_callback = callback;
  }

  // The default callbacks, over a C stdio stream held as the stream handle.
  static WT_Result::Enum default_open(WT_File& file);
  static WT_Result::Enum default_close(WT_File& file);
  static WT_Result::Enum default_read(WT_File& file, int32_t count, int32_t& count_read,
                                      void* buffer);
  static WT_Result::Enum default_seek(WT_File& file, int32_t distance, int32_t& distance_moved);
  static WT_Result::Enum default_end_seek(WT_File& file);
  static WT_Result::Enum default_tell(WT_File& file, int32_t& position);
  static WT_Result::Enum default_write(WT_File& file, int32_t count, const void* bytes);

  // Each object node made for the file takes the next serial.
  int32_t take_next_object_serial() noexcept { return m_next_object_serial++; }
  int32_t next_object_serial() const noexcept { return m_next_object_serial; }

  // The compressor of the open run, owned by the file (null when none). Setting one deletes the
  // previous one; the compressed-run coders and tests install theirs here.
  WT_Compressor* compressor() const noexcept { return m_compressor; }
  void set_compressor(WT_Compressor* compressor);
  // 0 none; 17 zlib; 16 or 291 the LZ form. Set when a compressed-run marker is read.
  int32_t decompression_kind() const noexcept { return m_decompression_kind; }
  void set_decompression_kind(int32_t kind) noexcept { m_decompression_kind = kind; }

  // Input handed back at the end of a compressed run (w2d/FileLeftoverInput.cpp). The zlib
  // decoder reads its input in blocks, so it usually reads past the end of its run; the bytes it
  // did not use go to the leftover-input buffer, ahead of any still held there, and the three
  // leftover callbacks stand in for the read, seek and seek-end callbacks until it is empty.
  WT_Result::Enum hand_back_input(int32_t count, const void* bytes);
  static WT_Result::Enum leftover_read(WT_File& file, int32_t count, int32_t& count_read,
                                       void* buffer);
  static WT_Result::Enum leftover_seek(WT_File& file, int32_t distance, int32_t& distance_moved);
  static WT_Result::Enum leftover_end_seek(WT_File& file);

  // The drawable held back for merging (owned by the file), or null. Setting one deletes the
  // previous one.
  WT_Drawable* held_drawable() const noexcept { return m_held_drawable; }
  void set_held_drawable(WT_Drawable* drawable);
  // A held drawable that has been written is kept (the last one only, owned by the file) rather
  // than deleted, so that the next hold of its class can take it over instead of allocating a
  // new one: a holding class looks at the spare, takes it when it is of its own very class and
  // makes it as new. Null when none waits.
  WT_Drawable* spare_held_drawable() const noexcept { return m_spare_held_drawable; }
  WT_Drawable* take_spare_held_drawable() noexcept {
    WT_Drawable* spare = m_spare_held_drawable;
    m_spare_held_drawable = nullptr;
    return spare;
  }
  // Called by the emit of the drawables that can merge, once their attributes are out: merges
  // the drawable into a held one of its class, or writes the held one and holds a copy of this
  // one; with merging off, writes it at once.
  WT_Result::Enum merge_or_hold_drawable(WT_Drawable& drawable);

  WT_File_Stats* stats() const noexcept { return m_stats; }

  // The stream's directory: every block reference written or read, with its offset. Written at
  // the close of a stream of target version 55 to 599, read by the directory modes, emptied by
  // every close.
  WT_Directory& directory() noexcept { return m_directory; }

  // ---- Reading side (FileReaders.cpp, FileTextReaders.cpp) ---------------------------------
  // The input path and the primitive readers with the state they keep between calls. Every
  // reader returns Result_Done when its value is complete and stored, Result_Need_More_Input
  // when it is to be called again with the same arguments (its place is kept in the file), or a
  // failure. Malformed input (Result_Bad_Stream_Data) and a byte the file could not keep fail
  // the file's reading for good: every reader then repeats that code until
  // reset_reading_state, since the stream is out of step. Failures of the stream callbacks and
  // of the decompressor keep the readers' places, so a call after them goes on where it stood.
  // Arguments that no stream could cause (a negative count, a null buffer) are refused with
  // Result_Bad_Stream_Data without failing the file.

  // count raw bytes from the put-back buffer, then from the open decompressor or the read
  // callback, after carrying out a pending skip. A short read keeps what arrived for the next
  // call.
  WT_Result::Enum read_bytes(int32_t count, void* buffer);
  // Gives one byte back, so that it is the next byte read. Not allowed while a skip is pending
  // (Result_Not_Supported): the byte would land after the skipped bytes.
  WT_Result::Enum push_back_bytes(uint8_t byte);
  // A lazy skip: moves the logical position on by count bytes, which the next read carries
  // out, by seeking the stream or, inside a compressed run, by decompressing in bounded pieces.
  // A negative count, or one that would pass the int32 positions of a stream, is malformed.
  WT_Result::Enum skip_bytes(int32_t count);
  // Drops the bytes 0, TAB, LF, CR and blank; the first other byte is given back.
  WT_Result::Enum skip_white_space();
  // skip_white_space and a read of one byte together, when the read-ahead holds them in step:
  // true with the byte taken. Otherwise false, with the white space met in the read-ahead
  // consumed (as skip_white_space would), for those two to go on.
  bool take_first_non_white_byte(uint8_t& byte) noexcept;
  // The run of opcode-name bytes waiting in step in the read-ahead, when the byte after it
  // waits there too and ends a name (white space or a parenthesis, left unread) and the run
  // fits `room`: copied to text (not terminated), the positions moved past it; its length.
  // Otherwise -1 with nothing taken, for the byte-wise reader to go on.
  int32_t take_name_run(char* text, int32_t room) noexcept;
  // skip_white_space, then a look at the next byte without taking it, when the read-ahead holds
  // them in step: true with the byte. Otherwise false, with the white space met in the
  // read-ahead consumed (as skip_white_space would), for the staged readers to go on.
  bool peek_past_white_space(uint8_t& byte) noexcept;

  // Binary values, little-endian. A colour is 4 bytes R, G, B, A, or B, G, R, A in streams of
  // drawing version 32 and below. The list and point readers keep how many items they have
  // stored, so the caller passes the same array again after Result_Need_More_Input.
  WT_Result::Enum read_rgba_bytes(WT_RGBA32& color);
  WT_Result::Enum read_rgba_list(int32_t count, WT_RGBA32* colors);
  WT_Result::Enum read_points32(int32_t count, WT_Logical_Point* points);
  WT_Result::Enum read_points16(int32_t count, WT_Logical_Point_16* points);
  // The same 16-bit pairs, each widened to a 32-bit point as it arrives, so that a point list
  // needs no narrow copy of its own.
  WT_Result::Enum read_points16_widened(int32_t count, WT_Logical_Point* points);
  // The deltas of a point list, as read_points16_widened and read_points32 read them. When the
  // whole list waits in the read-ahead and the file converts points plainly, the deltas are
  // summed into absolute points as they are taken, with what from_relative_points would give
  // (the base point moves to the last point), and absolute says so; otherwise the points are
  // the deltas and absolute is false.
  WT_Result::Enum read_point_deltas16(int32_t count, WT_Logical_Point* points, bool& absolute);
  WT_Result::Enum read_point_deltas32(int32_t count, WT_Logical_Point* points, bool& absolute);
  // One byte, or a 0 byte and a uint16 of count - 256.
  WT_Result::Enum read_packed_count(int32_t& count);

  // Text values. Each skips white space first and gives back the byte that ends it.
  // count bytes as hexadecimal pairs, white space allowed before each pair.
  WT_Result::Enum read_hex_bytes(int32_t count, uint8_t* bytes);
  // An optional sign (white space may follow it) and decimal digits. A value outside the
  // reader's range is malformed: int32, uint32 (no sign), uint16 (0 to 65535) and int16
  // (-32767 to 32767).
  WT_Result::Enum read_decimal_int32(int32_t& value);
  WT_Result::Enum read_decimal_uint32(uint32_t& value);
  WT_Result::Enum read_decimal_uint16(uint16_t& value);
  WT_Result::Enum read_decimal_int16(int16_t& value);
  // Sign, digits, a decimal point or comma, fraction digits and an exponent, each optional but
  // one digit (".5" is 0.5).
  WT_Result::Enum read_decimal_double(double& value);
  // x ',' y, white space allowed after the comma but not before it.
  WT_Result::Enum read_point_text(WT_Logical_Point& point);
  // Two points, minimum then maximum.
  WT_Result::Enum read_logical_box_text(WT_Logical_Box& box);
  // Four components "r,g,b,a" (index becomes -1), or, with allow_index, a lone number below
  // map_size: the colour is then map entry number index. The caller passes the colour map in
  // force (the current rendition's).
  WT_Result::Enum read_color_text(WT_RGBA32& color, int32_t& index, bool allow_index,
                                  int32_t map_size, const WT_RGBA32* map);
  WT_Result::Enum read_rgba_text(WT_RGBA32& color);
  // A bare token (up to white space or ')', which is left unread) or one in single or double
  // quotes (the quotes are dropped); a backslash takes the next byte literally. The text, of at
  // most maximum_length bytes, comes in a new zero-terminated buffer that the caller frees with
  // delete[]. '(' or '{' outside quotes, or a single quote inside a bare token, is malformed.
  WT_Result::Enum read_string_token(char*& text, int32_t& length, int32_t maximum_length);
  WT_Result::Enum read_string_token(char*& text, int32_t maximum_length);
  // As above, but a token that fits room (room_size bytes, its terminating 0 included) is put
  // there, and text is then room itself; only a longer one comes in a new buffer.
  WT_Result::Enum read_string_token(char*& text, int32_t& length, int32_t maximum_length,
                                    char* room, int32_t room_size);

  // Consumes everything up to and including the ')' that brings the nesting depth back to
  // depth: single quotes hide parentheses, a backslash hides the next byte, and a '{' block is
  // passed over by the int32 size that follows it (lazily). With capture, every byte consumed is
  // also appended there, blocks included (they are then read, in bounded pieces, not skipped).
  // The depth and the capture given when a skip begins hold until it ends.
  WT_Result::Enum skip_to_matching_close(int32_t depth, WT_FIFO<uint8_t>* capture = nullptr);
  // The bytes the last skip to a matching ')' consumed.
  int32_t skipped_byte_count() const noexcept { return m_skipped_byte_count; }

  // Every reader idle, the reading failure cleared, the token state empty. Positions and the
  // put-back buffer are left alone: they belong to the stream.
  void reset_reading_state() noexcept;
  WT_Result::Enum reading_failure() const noexcept { return m_reading_failure; }

  // The storage the reading loop keeps for the next object (w2d/FileReadingLoop.cpp).
  WT_Object_Storage& spare_object_storage() noexcept { return m_spare_object; }

  // The stream offset of the next byte the readers will be given.
  int32_t logical_position() const noexcept { return m_logical_position; }
  // Where the opcode being read began, the white space before it included.
  int32_t opcode_start_position() const noexcept { return m_opcode_start_position; }
  // Open parentheses counted by the opcode reader and the skips.
  int32_t nesting_depth() const noexcept { return m_nesting_depth; }
  void set_nesting_depth(int32_t depth) noexcept { m_nesting_depth = depth; }
  // Set by the opcode reader once the stream header has been read.
  bool header_read() const noexcept { return m_header_read; }
  void set_header_read(bool read) noexcept { m_header_read = read; }
  // The drawing version (major * 100 + minor) whose rules the readers apply: the current
  // rendition's drawing info, where the object factory also finds it, so that the readers and
  // the factory never disagree; a stream's header sets it. 0, the oldest rules, until then.
  // The setter is the same as setting the current rendition's drawing info.
  int32_t drawing_version() { return current_rendition().drawing_info().drawing_version(); }
  void set_drawing_version(int32_t version) {
    current_rendition().drawing_info().set_drawing_version(version / 100, version % 100);
  }
  // The decompressor of the compressed run being read (owned by the file), or null. Setting one
  // deletes the previous one; the coders and tests install theirs here.
  WT_DeCompressor* decompressor() const noexcept { return m_decompressor; }
  void set_decompressor(WT_DeCompressor* decompressor);

 private:
  WT_Result::Enum fail_reading(WT_Result::Enum code) noexcept;
  WT_Result::Enum carry_out_pending_skip();
  WT_Result::Enum read_input(int32_t count, int32_t& count_read, void* buffer);
  WT_Result::Enum skip_input(int32_t distance, int32_t& distance_skipped);
  WT_Result::Enum read_from_callback(int32_t count, int32_t& count_read, void* buffer);
  WT_Result::Enum read_bytes_through_put_back(int32_t count, void* buffer);
  template <class Point>
  WT_Result::Enum read_pairs16(int32_t count, Point* points);
  template <class Coordinate>
  bool sum_deltas_from_read_ahead(int32_t count, WT_Logical_Point* points);
  // count deltas from bytes summed into absolute points from the base point, which moves to the
  // last one, modulo 2^32 as from_relative_point sums them.
  template <class Coordinate>
  void sum_deltas(const uint8_t* bytes, int32_t count, WT_Logical_Point* points) noexcept;
  template <class Coordinate>
  WT_Result::Enum read_point_deltas(int32_t count, WT_Logical_Point* points, bool& absolute);
  // count bytes straight from the read-ahead when they wait there in step (what read_bytes
  // would copy out), the positions moved past them; null otherwise. Valid until the next read.
  const uint8_t* take_read_ahead(int32_t count) noexcept;
  bool may_read_ahead() const noexcept;
  // The read-ahead may be served as it stands: no compressed run is due or ending.
  bool plain_read_ahead() const noexcept {
    return m_decompression_kind == 0 && m_decompressor == nullptr;
  }
  // The next bytes of the stream are the read-ahead's from m_read_ahead_next on: no failure, a
  // plain stream, nothing held back or to skip. Readers of byte runs may then scan it in place.
  bool read_ahead_in_step() const noexcept {
    return m_reading_failure == WT_Result::Result_Done && plain_read_ahead() &&
           m_put_back.is_empty() && m_logical_position == m_physical_position &&
           m_read_ahead_place == m_physical_position;
  }
  // Moves the positions past count bytes of the read-ahead that a reader took in place.
  void step_read_ahead(int32_t count) noexcept {
    m_read_ahead_next += count;
    m_logical_position += count;
    m_physical_position = m_logical_position;
    m_read_ahead_place = m_physical_position;
  }
  // How many bytes a reader may scan in place: those waiting in the read-ahead, no more than
  // the int32 positions of a stream allow.
  int32_t read_ahead_waiting() const noexcept {
    const int64_t waiting = m_read_ahead_end - m_read_ahead_next;
    const int64_t room = static_cast<int64_t>(INT32_MAX) - m_logical_position;
    return static_cast<int32_t>(waiting < room ? waiting : room);
  }
  void forget_stale_read_ahead() noexcept;
  void note_read_ahead_place() noexcept {
    m_read_ahead_place = m_physical_position + m_put_back.count();
  }
  WT_Result::Enum give_back_read_ahead();
  // Seeks the source back over the bytes read ahead and not taken, where it can seek, so that
  // it stands where the reading stopped: at the end marker and at a close (not the one the
  // destructor makes).
  void return_unread_read_ahead() noexcept;
  void release_active_object();
  // The reading loop's direct path (w2d/stream/FileReadingLoop.cpp).
  bool read_polyline_again();
  WT_Result::Enum finish_compressed_run();
  WT_Result::Enum read_decimal_digits(uint32_t limit);
  // A whole signed decimal waiting in step in the read-ahead, followed there by the byte that
  // ends it, taken in one scan: true with the value and the positions moved to that byte, as
  // the staged reader would leave them. False, with nothing taken, when the number may run on
  // past the bytes waiting or is not one the staged reader would accept; that reader then
  // goes on and gives the same value or error.
  bool take_whole_decimal(uint32_t positive_limit, int32_t& value) noexcept;
  WT_Result::Enum keep_token_byte(uint8_t byte, int32_t maximum_length);
  // The run of plain token bytes waiting in step in the read-ahead (none of white space, ')',
  // quotes, escapes, '(' or '{' outside quotes; none but the closing quote and escapes inside),
  // kept in one append, no longer than the token may still grow: what keep_token_byte would
  // keep byte by byte. The byte that ends the run is left for the byte-wise reader.
  WT_Result::Enum keep_token_run(int32_t maximum_length);
  WT_Result::Enum finish_token(char*& text, int32_t& length, char* room, int32_t room_size);
  // A whole token waiting in step in the read-ahead, taken without going through m_token: a
  // bare one with the white space or ')' after it, or a quoted one with its closing quote,
  // and no escape, quote or brace that the byte-wise reader would weigh. True with the token
  // as finish_token gives it and the positions where that reader would leave them; false,
  // with nothing taken, for that reader to go on.
  bool take_whole_token(char*& text, int32_t& length, int32_t maximum_length, char* room,
                        int32_t room_size) noexcept;

  // Reading state beyond the fields above.
  WT_Result::Enum m_reading_failure = WT_Result::Result_Done;
  // The digits of the decimal reader so far (the sign is m_decimal_sign).
  uint32_t m_decimal_magnitude = 0;
  // Items of a point list stored so far.
  int32_t m_points_read = 0;
  // The token reader has skipped the white space before its token.
  bool m_token_started = false;
  // The skip to a matching ')': its stage, its target depth, and what remains of a block that
  // is being captured.
  int32_t m_skip_stage = 0;
  int32_t m_skip_target_depth = 0;
  int32_t m_skip_block_remaining = 0;
  // The read-ahead (FileReaders.cpp). In the plain reading mode a small read of the plain
  // stream asks the read callback for this many bytes at once, so that small objects cost one
  // callback per block rather than several each; the bytes not yet wanted wait here. Its first
  // unread byte follows the put-back buffer's last one. Skips pass over it first, a compressed
  // run gets it back as leftover input before its decoder reads the stream, and it is forgotten
  // when the positions show that the stream was closed (m_read_ahead_place is then out of step).
  // Only Mode_Read reads ahead: the directory modes move the stream themselves between reads,
  // and a file read without being opened is driven by a caller that may watch the stream. A
  // skip that begins in the read-ahead costs at most its size in bytes read rather than sought.
  static constexpr int32_t Read_Ahead_Size = 4096;
  uint8_t m_read_ahead[Read_Ahead_Size];
  int32_t m_read_ahead_next = 0;
  int32_t m_read_ahead_end = 0;
  // m_physical_position + m_put_back.count() when the read-ahead was last in step; never 0
  // while unread bytes wait, since the close that resets the positions makes that sum 0.
  int32_t m_read_ahead_place = 0;
  // The object storage of the reading loop.
  WT_Object_Storage m_spare_object;
  // ---- End of the reading side ----------------------------------------------------------------

 private:
  WT_Result::Enum write_raw(int32_t count, const void* bytes);
  // The one place that decides whether a compressed run is open: it starts one (with what must
  // precede it written first) when compression is allowed and none is, and ends and deletes the
  // coder when compression is not allowed.
  WT_Result::Enum settle_compressed_run();
  WT_Result::Enum end_compressed_run();
  // The last step of closing a written stream of the directory's versions.
  WT_Result::Enum rewrite_directory_entries();
  WT_Result::Enum write_formatted_real(const char* format, double value);
  WT_Result::Enum replace_current_rendition();
  void release_held_drawable();

  // Stream and actions.
  void* m_stream_handle = nullptr;
  WT_Object_Handler m_actions[WT_Action_Slot::Slot_Count];
  // Set only while the leftover-input callbacks of a finished zlib run stand in for these.
  WT_Stream_End_Seek_Callback m_saved_end_seek_callback = nullptr;
  WT_Stream_Read_Callback m_saved_read_callback = nullptr;
  WT_Stream_Seek_Callback m_saved_seek_callback = nullptr;
  WT_Stream_Close_Callback m_close_callback = default_close;
  WT_Stream_End_Seek_Callback m_end_seek_callback = default_end_seek;
  WT_Stream_Open_Callback m_open_callback = default_open;
  WT_Stream_Read_Callback m_read_callback = default_read;
  WT_Stream_Seek_Callback m_seek_callback = default_seek;
  WT_Stream_Tell_Callback m_tell_callback = default_tell;
  WT_Stream_Write_Callback m_write_callback = default_write;
  WT_Toolkit_String m_filename;
  Mode m_mode = Mode_Closed;
  WT_File_Heuristics m_heuristics;

  // Renditions and definitions. The directory joins these with the directory object.
  WT_Rendition m_pending_rendition;
  WT_Rendition* m_current_rendition = nullptr;
  WT_Opcode m_opcode;
  WT_Object* m_active_object = nullptr;
  WT_Layer_List m_layers;
  WT_Object_Node_List m_object_nodes;
  WT_Dash_Pattern_List m_dash_patterns;
  WT_Directory m_directory;

  // Positions and reading state.
  bool m_header_read = false;
  WT_Logical_Point m_base_point;
  // Whether this file's class is the file class itself, as the open found it or, for a file
  // that is not opened (a writer driven by its client), as the first point list found it; -1
  // until then. Comparing type identities may compare their names, which the point lists would
  // otherwise do for every list. No list is written or read while the file's own constructor
  // runs, the one time its identity is that of the file class whatever the file's class.
  mutable int8_t m_plain_class = -1;
  bool is_file_class_itself() const noexcept;
  int32_t m_next_object_serial = 1;
  int32_t m_physical_position = 0;
  int32_t m_nesting_depth = 0;
  int32_t m_indentation = 0;
  WT_FIFO<uint8_t> m_put_back;
  uint8_t m_quote = 0;
  bool m_in_quotes = false;
  bool m_escape_pending = false;
  WT_FIFO<uint8_t> m_token;
  WT_Compressor* m_compressor = nullptr;
  // True while the compressor's begin_run runs: writes made meanwhile go out raw and must not
  // end or delete the compressor under its own feet.
  bool m_compressor_starting = false;
  WT_DeCompressor* m_decompressor = nullptr;
  int32_t m_decompression_kind = 0;
  WT_FIFO<uint8_t> m_leftover_input;
  WT_Drawable* m_held_drawable = nullptr;
  WT_Drawable* m_spare_held_drawable = nullptr;
  // Set by the destructor for the close it makes.
  bool m_destroying = false;
  bool m_held_drawable_guard = false;
  // Why the held drawable could not be written, kept for the close that releases it.
  WT_Result::Enum m_held_drawable_failure = WT_Result::Result_Done;
  int32_t m_logical_position = 0;
  int32_t m_opcode_start_position = 0;
  int32_t m_opcodes_read = 0;
  WT_File_Stats* m_stats = nullptr;

  // Partial values of the resumable primitive readers.
  int32_t m_color_list_index = 0;
  int32_t m_decimal_value = 0;
  int32_t m_decimal_sign = 1;
  double m_real_value = 0;
  double m_real_sign = 1.0;
  double m_real_fraction_factor = 0;
  WT_Logical_Point m_read_point;
  WT_RGBA32 m_read_color;
  int32_t m_read_color_value = 0;
  WT_Logical_Box m_read_box;

  // printf format of write_real; 15 bytes with the terminating 0.
  char m_number_format[15] = "%.11g";
  int32_t m_skipped_byte_count = 0;

  // Reader stages, all 0 when idle.
  int32_t m_shared_stage = 0;
  int32_t m_decimal_stage = 0;
  int32_t m_real_stage = 0;
  int32_t m_point_stage = 0;
  int32_t m_box_stage = 0;
  int32_t m_color_stage = 0;
  int32_t m_hex_byte_count = 0;
  bool m_hex_half_byte = false;
};

#endif
