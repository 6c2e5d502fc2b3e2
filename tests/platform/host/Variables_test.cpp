// System variables, product texts, the command-line output, out-parameter buffers and the
// application services of the host stand-in.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "platform/host/Output.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Tables.h"
#include "platform/host/sim/HostSim.h"

namespace {

// Checks values that a module reads from the host through global functions and that a test sets
// through HostSim: system variables, product texts, colours, printed output and the plot view.
// HostSim::reset() runs before each test and is also called inside some of them, to show that set
// values are dropped and defaults return. Besides the values, the tests fix the contracts around
// them: which member of a result is valid, who frees a text, and what null or unknown names give.
class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
};

TEST_F(VariablesTest, EveryVariableTypeComesBack) {
  HostSim::setRealVariable(u"DBMOD", 0.5);
  HostSim::setInt16Variable(u"LUNITS", -4);
  // 70000 does not fit into 16 bits, so it would come back changed if it passed through the short
  // integer type.
  HostSim::setInt32Variable(u"MEASUREMENT", 70000);
  HostSim::setTextVariable(u"LOGINNAME", u"Jan Müller");
  HostSim::setPointVariable(u"VIEWDIR", QxGePoint3d(1, -2, 3.5));

  // One result is used for every read; type says which member of value holds the answer, so it is
  // checked before the member is read.
  QxResultBuffer result;
  ASSERT_EQ(qxedGetVar(u"dbmod", &result), Drfx::eOk);  // names ignore case
  EXPECT_EQ(result.type, kQxVarReal);
  EXPECT_EQ(result.value.real, 0.5);
  ASSERT_EQ(qxedGetVar(u"LUNITS", &result), Drfx::eOk);
  EXPECT_EQ(result.type, kQxVarInt16);
  EXPECT_EQ(result.value.int16, -4);
  ASSERT_EQ(qxedGetVar(u"MEASUREMENT", &result), Drfx::eOk);
  EXPECT_EQ(result.type, kQxVarInt32);
  EXPECT_EQ(result.value.int32, 70000);
  ASSERT_EQ(qxedGetVar(u"VIEWDIR", &result), Drfx::eOk);
  EXPECT_EQ(result.type, kQxVarPoint3d);
  EXPECT_EQ(result.value.point[1], -2);
  EXPECT_EQ(result.value.point[2], 3.5);
  ASSERT_EQ(qxedGetVar(u"LOGINNAME", &result), Drfx::eOk);
  EXPECT_EQ(result.type, kQxVarText);
  ASSERT_NE(result.value.text, nullptr);
  EXPECT_EQ(std::u16string(result.value.text), u"Jan Müller");
  std::free(result.value.text);  // a text result belongs to the caller

  EXPECT_EQ(qxedGetVar(u"NOSUCHVAR", &result), Drfx::eKeyNotFound);
  EXPECT_EQ(qxedGetVar(nullptr, &result), Drfx::eInvalidInput);
  EXPECT_EQ(qxedGetVar(u"DBMOD", nullptr), Drfx::eInvalidInput);
  HostSim::removeVariable(u"DBMOD");
  EXPECT_EQ(qxedGetVar(u"DBMOD", &result), Drfx::eKeyNotFound);
  HostSim::reset();
  EXPECT_EQ(qxedGetVar(u"LUNITS", &result), Drfx::eKeyNotFound);
}

TEST_F(VariablesTest, DictionaryVariablesFallBackToTheDefault) {
  EXPECT_EQ(QxRxVariablesDictionary::getInt16(u"PDFSHX", -1), -1);
  HostSim::setDictionaryInt16(u"PDFSHX", 0);
  // A stored 0 is a real value and wins over the default of -1. The default is used only when the
  // name is absent, and names ignore case here too.
  EXPECT_EQ(QxRxVariablesDictionary::getInt16(u"pdfshx", -1), 0);
  HostSim::removeDictionaryInt16(u"PDFSHX");
  EXPECT_EQ(QxRxVariablesDictionary::getInt16(u"PDFSHX", 7), 7);
}

TEST_F(VariablesTest, ProductTextsAndColours) {
  EXPECT_EQ(std::u16string(DrfxVersionInfo::releaseMarketVersion()), u"22.0");
  HostSim::setReleaseText(u"23.1 Beta");
  EXPECT_EQ(std::u16string(DrfxVersionInfo::releaseMarketVersion()), u"23.1 Beta");
  EXPECT_EQ(qxedGetRGB(0), 0u);
  HostSim::setRGB(0, 0x00FFFFFF);
  EXPECT_EQ(qxedGetRGB(0), 0x00FFFFFFu);
  EXPECT_EQ(std::u16string(qxdbGetReservedString(10, true)), u"Model");
  EXPECT_EQ(std::u16string(qxdbGetReservedString(11, true)), u"");

  QxWChar buffer[260] = {u'x', 0};
  EXPECT_EQ(GetVerticalProductName(buffer, 260), 0);
  HostSim::setVerticalProductName(u"Draftix Structures");
  EXPECT_NE(GetVerticalProductName(buffer, 260), 0);
  EXPECT_EQ(std::u16string(buffer), u"Draftix Structures");
  // The name has 18 characters and needs 19 places with its terminator. With room for 5 the call
  // returns 0, the same result as when no name is set.
  EXPECT_EQ(GetVerticalProductName(buffer, 5), 0);  // too small for the name and its terminator
}

TEST_F(VariablesTest, PrintfFormatsOnlyItsOwnConversions) {
  // German number format writes a decimal comma, which would turn 0.5 into "0,5" if the locale
  // were used.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // numbers must not follow the locale
  // The argument contains conversions of its own, which must be printed as text and not be read as
  // part of the format.
  qxutPrintf(u"%ls\r\n", u"FileNotSaved %n %s");
  // A null text prints as "(null)", and an unknown conversion such as %q is copied unchanged, as
  // is a lone % at the end of a format.
  qxutPrintf(u"%s|%d|%i|%u|%x|%c|%%|%q|", static_cast<const QxWChar*>(nullptr), -5, 6, 7u, 255u, int(u'Z'));
  qxutPrintf(u"%g %f %g", 0.5, 2.25, 1e20);
  qxutPrintf(u"trailing %");
  // The locale holds for the whole process, so it is set back before the checks.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(HostSim::transcript(),
            u"FileNotSaved %n %s\r\n(null)|-5|6|7|ff|Z|%|%q|0.5 2.250000 1e+20trailing %");
  HostSim::clearTranscript();
  EXPECT_EQ(qxutPrintf(nullptr), 0);
  EXPECT_EQ(HostSim::transcript(), u"");
}

TEST_F(VariablesTest, DelBufferTakesOnlyHostBuffers) {
  QxWChar* notHost = new QxWChar[4]{u'a', 0};
  QxWChar* pointer = notHost;
  // The pointer is set to null even though the buffer is not the host's. The buffer is only
  // counted as bad, not freed, so notHost is still there to be deleted below.
  qxutDelBuffer(pointer);
  EXPECT_EQ(pointer, nullptr);
  EXPECT_EQ(HostSim::counters().badDelBuffers, 1);
  delete[] notHost;
  QxWChar* null = nullptr;
  qxutDelBuffer(null);
  EXPECT_EQ(HostSim::counters().badDelBuffers, 1);
}

TEST_F(VariablesTest, ApplicationServicesAndThePlotView) {
  QxApplicationServices* services = qxApplicationServices();
  EXPECT_EQ(std::u16string(services->productRegistryRootKey()), u"Software\\Draftix\\R22");
  EXPECT_EQ(services->userNamePolicy(), 0);
  EXPECT_TRUE(services->showsUnsavedDrawingWarnings());
  EXPECT_EQ(services->plotGlobals(), nullptr);
  ASSERT_NE(qxDefaultPlotGlobals()->currentPlotView, nullptr);
  EXPECT_EQ(qxDefaultPlotGlobals()->currentPlotView, HostSim::defaultPlotView());

  QxGsPlotView view;
  // A quarter turn about Z: (1, 0, 0) picks out the first column, (0, 1, 0). The flag of
  // transformPoint decides whether the translation is added, so the origin goes to (10, 20, 0)
  // with it.
  const double linear[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  view.setLinear(linear);
  view.setTranslation(QxGeVector3d(10, 20, 0));
  view.setCenter(1, 2);
  view.setScale(3, 4);
  QxGeVector3d x = view.transformVector(QxGeVector3d(1, 0, 0));
  EXPECT_TRUE(x.equals(QxGeVector3d(0, 1, 0)));
  QxGePoint3d origin = view.transformPoint(QxGePoint3d(0, 0, 0), true);
  EXPECT_TRUE(origin.equals(QxGePoint3d(10, 20, 0)));
  EXPECT_TRUE(view.transformPoint(QxGePoint3d(1, 0, 0), false).equals(QxGePoint3d(0, 1, 0)));
  EXPECT_EQ(view.centerY(), 2);
  EXPECT_EQ(view.scaleX(), 3);

  QxApPlotGlobals globals{&view};
  services->setPlotGlobals(&globals);
  services->setUserNamePolicy(3);
  EXPECT_EQ(qxApplicationServices()->plotGlobals()->currentPlotView, &view);
  // The reset drops the pointer to globals, a local that must not be reachable through the
  // services once the test ends.
  HostSim::reset();
  EXPECT_EQ(qxApplicationServices()->plotGlobals(), nullptr);
  EXPECT_EQ(qxApplicationServices()->userNamePolicy(), 0);
}

TEST_F(VariablesTest, GeometryToleranceAndRotation) {
  EXPECT_TRUE(QxGeVector3d(0, 0, 5).normalized().equals(QxGeVector3d(0, 0, 1)));
  // A vector this short has no usable direction and becomes the zero vector instead of being
  // divided by its tiny length.
  EXPECT_TRUE(QxGeVector3d(0, 0, 1e-12).normalized().equals(QxGeVector3d()));
  EXPECT_TRUE(QxGeVector3d(1, 0, 0).equals(QxGeVector3d(1 + 1e-11, 0, 0)));
  EXPECT_FALSE(QxGeVector3d(1, 0, 0).equals(QxGeVector3d(1 + 1e-9, 0, 0)));
  QxGePoint3d p(1, 0, 0);
  p.rotateAboutZ(-1.570796325);
  // The angle falls short of a quarter turn by about 1.8e-9. That shows up directly in x but only
  // as its square in y, hence the looser bound for x.
  EXPECT_NEAR(p.x, 0, 1e-8);
  EXPECT_NEAR(p.y, -1, 1e-12);
}

}  // namespace
