// The host's system variables and product information, and its application services with the
// globals that hold the current plot view.
#ifndef PLATFORM_HOST_VARIABLES_H
#define PLATFORM_HOST_VARIABLES_H

#include <string>

#include "platform/host/Export.h"
#include "platform/host/Geometry.h"

// Type codes of a variable's value. The first four are the host's; the code of a 3D point is
// the stand-in's own choice (the module reads VIEWDIR as one).
enum QxVarType : int32_t {
  kQxVarReal = 5001,
  kQxVarInt16 = 5003,
  kQxVarText = 5005,
  kQxVarInt32 = 5010,
  kQxVarPoint3d = 5020,
};

// The result of a variable read: a type code and the value. A text is allocated by the host with
// malloc and freed by the caller with free.
struct QxResultBuffer {
  int32_t type = 0;
  union {
    double real;
    double point[3];
    int16_t int16;
    int32_t int32;
    QxWChar* text;
  } value = {0.0};
};

// Reads a system variable (names compared ignoring ASCII case). eKeyNotFound for a variable the
// host does not have, eInvalidInput for null arguments.
QX_EXPORT Drfx::ErrorStatus qxedGetVar(const QxWChar* name, QxResultBuffer* result);

// The host's dictionary of 16-bit variables that live outside the system-variable table.
class QX_EXPORT QxRxVariablesDictionary {
 public:
  // The value of the variable, or the default when it is absent.
  static int16_t getInt16(const QxWChar* name, int16_t defaultValue);
};

// The 32-bit RGB value (0x00RRGGBB) of a colour index.
QX_EXPORT uint32_t qxedGetRGB(int32_t colorIndex);

class QX_EXPORT DrfxVersionInfo {
 public:
  // The host's release text, valid until the stand-in is reset.
  static const QxWChar* releaseMarketVersion();
};

// Copies the name of the product built on the host into the buffer (size in units, terminator
// included). Non-zero on success; 0 when the host has no such name or the buffer is too small.
QX_EXPORT int32_t GetVerticalProductName(QxWChar* buffer, int32_t size);

// The host's view of a plot: maps drawing vectors and points to the plotted sheet, with the
// centre and the scale of the view. The stand-in's map is a 3x3 linear part and a translation.
class QX_EXPORT QxGsPlotView {
 public:
  QxGsPlotView();
  virtual ~QxGsPlotView();
  virtual QxGeVector3d transformVector(const QxGeVector3d& vector) const;
  // With the flag set the translation is applied as well.
  virtual QxGePoint3d transformPoint(const QxGePoint3d& point, bool applyTranslation) const;
  virtual double centerX() const;
  virtual double centerY() const;
  virtual double scaleX() const;
  virtual double scaleY() const;

  // Stand-in controls: linear[row][column] maps (x, y, z) to row-wise sums.
  void setLinear(const double linear[3][3]);
  void setTranslation(const QxGeVector3d& translation);
  void setCenter(double x, double y);
  void setScale(double sx, double sy);

 private:
  double _linear[3][3];
  QxGeVector3d _translation;
  double _centerX = 0.0;
  double _centerY = 0.0;
  double _scaleX = 1.0;
  double _scaleY = 1.0;
};

// The globals of the plot in progress.
struct QX_EXPORT QxApPlotGlobals {
  QxGsPlotView* currentPlotView = nullptr;
};

// The host's application services.
class QX_EXPORT QxApplicationServices {
 public:
  virtual ~QxApplicationServices();
  // The product's registry root key, below which modules keep their settings.
  virtual const QxWChar* productRegistryRootKey() const;
  // How much of the user's identity the host lets modules publish; 3 means none.
  virtual int32_t userNamePolicy() const;
  // Whether modules may warn on the command line about a drawing with unsaved changes.
  virtual bool showsUnsavedDrawingWarnings() const;
  // The plot globals; null when the services keep none (the default globals apply then).
  virtual QxApPlotGlobals* plotGlobals() const;

  // Stand-in controls.
  void setProductRegistryRootKey(const QxWChar* key);
  void setUserNamePolicy(int32_t policy) { _userNamePolicy = policy; }
  void setShowsUnsavedDrawingWarnings(bool shows) { _showsWarnings = shows; }
  void setPlotGlobals(QxApPlotGlobals* globals) { _plotGlobals = globals; }

 private:
  std::u16string _rootKey = u"Software\\Draftix\\R22";
  int32_t _userNamePolicy = 0;
  bool _showsWarnings = true;
  QxApPlotGlobals* _plotGlobals = nullptr;
};

QX_EXPORT QxApplicationServices* qxApplicationServices();
// The host's own plot globals, used when the application services keep none.
QX_EXPORT QxApPlotGlobals* qxDefaultPlotGlobals();

#endif
