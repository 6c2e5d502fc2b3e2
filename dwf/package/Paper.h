// DWFPaper: the paper of a plot sheet (units, size, colour, clip rectangle, show flag), written
// in an ePlot section descriptor as one empty element.
//
//   <[P:]Paper units="mm|in" width height color="R G B" [clip="4 numbers"]/>
//   P only in the descriptor form; the show flag is not written.
#ifndef DWF_PACKAGE_PAPER_H
#define DWF_PACKAGE_PAPER_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"

namespace DWFToolkit {

class DWFPaper : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  enum teUnits : int32_t {
    eMillimeters = 0,
    eInches = 1,
    eUnknown = 2,
  };
  static constexpr int kClipSize = 4;

  DWFPaper();
  // Copies show, width, height, colour, units and clip; the copy's own namespace starts empty.
  DWFPaper(const DWFPaper& other);
  ~DWFPaper() override;
  DWFPaper& operator=(const DWFPaper&) = delete;

  bool show() const noexcept { return _show; }
  void setShow(bool show) noexcept { _show = show; }
  double width() const noexcept { return _width; }
  double height() const noexcept { return _height; }
  void setSize(double width, double height) noexcept;
  // Red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
  uint32_t color() const noexcept { return _color; }
  void setColor(uint32_t color) noexcept { _color = color & 0xFFFFFF; }
  const double* clip() const noexcept { return _clip; }
  void setClip(const double (&clip)[kClipSize]) noexcept;
  teUnits units() const noexcept { return _units; }
  void setUnits(teUnits units) noexcept { _units = units; }

  // "show" (a first character of T, t, Y, y or 1 shows; any other keeps the flag), "units"
  // (M or m millimetres, I or i inches, else unchanged), "width", "height", "color" (up to
  // three blank-separated integers, low 8 bits of each), "clip" (up to four numbers); missing
  // numbers keep their values. "dwf:", "eCommon:" and "ePlot:" are stripped; first occurrence
  // wins. A null list throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  bool _show = false;
  double _width = 0.0;
  double _height = 0.0;
  uint32_t _color = 0xFFFFFF;
  double _clip[kClipSize] = {0.0, 0.0, 0.0, 0.0};
  teUnits _units = eUnknown;
};

}  // namespace DWFToolkit

#endif
