// What a stream says about the drawing as a whole: its version and its informational strings,
// time stamps, named views and units, each with a bit in the drawing info's own change mask.
// Each rendition holds one. It is not an object of the stream.
#ifndef W2D_DRAWINGINFO_H
#define W2D_DRAWINGINFO_H

#include <cstdint>

#include "w2d/Author.h"
#include "w2d/Comments.h"
#include "w2d/Copyright.h"
#include "w2d/CreationTime.h"
#include "w2d/Creator.h"
#include "w2d/Description.h"
#include "w2d/Keywords.h"
#include "w2d/ModificationTime.h"
#include "w2d/NamedViewList.h"
#include "w2d/stream/Result.h"
#include "w2d/SourceCreationTime.h"
#include "w2d/SourceFilename.h"
#include "w2d/SourceModificationTime.h"
#include "w2d/Subject.h"
#include "w2d/Title.h"
#include "w2d/Units.h"

class WT_File;

class WT_Drawing_Info {
 public:
  // Change-mask bits of the members; the classes' own Drawing_Info_Bit constants agree.
  enum Change_Bit : uint32_t {
    Description_Bit = 0x1,
    Author_Bit = 0x2,
    Comments_Bit = 0x4,
    Creator_Bit = 0x8,
    Creation_Time_Bit = 0x10,
    Modification_Time_Bit = 0x20,
    Source_Filename_Bit = 0x40,
    Source_Creation_Time_Bit = 0x80,
    Source_Modification_Time_Bit = 0x100,
    Named_Views_Bit = 0x200,
    Units_Bit = 0x400,
    Copyright_Bit = 0x800,
    Keywords_Bit = 0x1000,
    Title_Bit = 0x2000,
    Subject_Bit = 0x4000,
  };

  WT_Drawing_Info() noexcept = default;
  // Copies every member; throws a WT_Result when a text cannot be copied.
  WT_Drawing_Info(const WT_Drawing_Info&) = default;
  WT_Drawing_Info& operator=(const WT_Drawing_Info&) = default;
  virtual ~WT_Drawing_Info();

  // Writes the members whose bits are set, in the order author, comments, creator, creation
  // time, description, modification time, source file name, source creation time, source
  // modification time, named views, units, copyright, keywords, title, subject, clearing each
  // bit once its member is out. The first failure stops it and is returned, leaving the bits
  // of that member and of those not yet written, so that a later call can finish the job.
  virtual WT_Result::Enum emit_changed_members(WT_File& file);

  // major * 100 + minor: 601 for 6.01.
  int32_t drawing_version() const noexcept {
    return m_drawing_version_major * 100 + m_drawing_version_minor;
  }
  int32_t drawing_version_major() const noexcept { return m_drawing_version_major; }
  int32_t drawing_version_minor() const noexcept { return m_drawing_version_minor; }
  void set_drawing_version(int32_t major, int32_t minor) noexcept {
    m_drawing_version_major = major;
    m_drawing_version_minor = minor;
  }
  uint32_t changes() const noexcept { return m_changes; }
  void mark_changed(uint32_t bits) noexcept { m_changes |= bits; }
  void clear_changes() noexcept { m_changes = 0; }

  WT_Author& author() noexcept { return m_author; }
  const WT_Author& author() const noexcept { return m_author; }
  WT_Comments& comments() noexcept { return m_comments; }
  const WT_Comments& comments() const noexcept { return m_comments; }
  WT_Copyright& copyright() noexcept { return m_copyright; }
  const WT_Copyright& copyright() const noexcept { return m_copyright; }
  WT_Creation_Time& creation_time() noexcept { return m_creation_time; }
  const WT_Creation_Time& creation_time() const noexcept { return m_creation_time; }
  WT_Creator& creator() noexcept { return m_creator; }
  const WT_Creator& creator() const noexcept { return m_creator; }
  WT_Description& description() noexcept { return m_description; }
  const WT_Description& description() const noexcept { return m_description; }
  WT_Keywords& keywords() noexcept { return m_keywords; }
  const WT_Keywords& keywords() const noexcept { return m_keywords; }
  WT_Modification_Time& modification_time() noexcept { return m_modification_time; }
  const WT_Modification_Time& modification_time() const noexcept { return m_modification_time; }
  WT_Named_View_List& named_views() noexcept { return m_named_views; }
  const WT_Named_View_List& named_views() const noexcept { return m_named_views; }
  WT_Source_Creation_Time& source_creation_time() noexcept { return m_source_creation_time; }
  const WT_Source_Creation_Time& source_creation_time() const noexcept {
    return m_source_creation_time;
  }
  WT_Source_Filename& source_filename() noexcept { return m_source_filename; }
  const WT_Source_Filename& source_filename() const noexcept { return m_source_filename; }
  WT_Source_Modification_Time& source_modification_time() noexcept {
    return m_source_modification_time;
  }
  const WT_Source_Modification_Time& source_modification_time() const noexcept {
    return m_source_modification_time;
  }
  WT_Subject& subject() noexcept { return m_subject; }
  const WT_Subject& subject() const noexcept { return m_subject; }
  WT_Title& title() noexcept { return m_title; }
  const WT_Title& title() const noexcept { return m_title; }
  WT_Units& units() noexcept { return m_units; }
  const WT_Units& units() const noexcept { return m_units; }

 protected:
  uint32_t m_changes = 0;
  int32_t m_drawing_version_major = 0;
  int32_t m_drawing_version_minor = 0;
  WT_Author m_author;
  WT_Comments m_comments;
  WT_Copyright m_copyright;
  WT_Creation_Time m_creation_time;
  WT_Creator m_creator;
  WT_Description m_description;
  WT_Keywords m_keywords;
  WT_Modification_Time m_modification_time;
  WT_Named_View_List m_named_views;
  WT_Source_Creation_Time m_source_creation_time;
  WT_Source_Filename m_source_filename;
  WT_Source_Modification_Time m_source_modification_time;
  WT_Subject m_subject;
  WT_Title m_title;
  WT_Units m_units;
};

#endif
