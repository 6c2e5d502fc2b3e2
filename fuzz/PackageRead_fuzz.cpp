// Fuzz target for package reading: the input is a whole package held in memory, read through
// the zip package reader as a package stream. Classification must give the same answer on
// repeated calls (or the same refusal); then the DWFx properties and manifest part are asked
// for, the manifest is read, and each section's descriptor, object definitions, content
// definitions (loaded) and content presentations, and every resource's stream to its end in
// bounded reads. Damaged packages must end in an exception of
// the DWF family, never in a crash, an out-of-bounds access, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dwf/opc/Part.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

using namespace DWFToolkit;

namespace {

// Entries are read in requests of this size, and no more than the budget is read per input,
// so that a deflated entry of honest size (up to the reader's limits) cannot slow the fuzzer.
constexpr uint64_t kReadSize = 16384;
constexpr uint64_t kOutputBudget = uint64_t(8) << 20;
// Small limits: the fuzzer's inputs are small, and the limits' checks are reached more often.
DWFZipEntryLimits fuzzLimits() {
  DWFZipEntryLimits limits;
  limits.largestEntryBytes = uint64_t(4) << 20;
  limits.ratioFreeBytes = 65536;
  return limits;
}

unsigned char g_buffer[kReadSize];

struct Answer {
  bool raised = false;
  DWFPackageReader::PackageInfo info;
  bool operator==(const Answer& other) const { return raised == other.raised && (raised || info == other.info); }
};

Answer classify(DWFPackageReader& reader) {
  Answer answer;
  try {
    reader.getPackageInfo(answer.info);
  } catch (const DWFCore::DWFException&) {
    answer.raised = true;
  }
  return answer;
}

// Each step of the reading is tried on its own: a damaged part ends that step only.
template <class Step>
void attempt(Step&& step) {
  try {
    step();
  } catch (const DWFCore::DWFException&) {
  }
}

void drain(DWFCore::DWFInputStream* stream, uint64_t& budget) {
  std::unique_ptr<DWFCore::DWFInputStream> held(stream);
  if (!held) return;
  while (budget > 0) {
    const uint64_t wanted = (budget < kReadSize) ? budget : kReadSize;
    const uint64_t got = held->read(g_buffer, wanted);
    if (got == 0) break;
    if (got > wanted) __builtin_trap();  // more than was asked for
    budget -= got;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DWFCore::DWFBufferInputStream stream(data, size);
  DWFZipFilePackageReader reader(&stream, DWFCore::DWFString(u"secret"), fuzzLimits());
  // The first call may raise what it keeps (a DWFx format version below 7.00): from the second
  // call on, every call must answer alike.
  classify(reader);
  const Answer second = classify(reader);
  if (!(classify(reader) == second)) __builtin_trap();

  uint64_t budget = kOutputBudget;
  attempt([&] { reader.getDWFProperties(); });
  attempt([&] {
    std::unique_ptr<OPCPart> part(reader._getDWFXManifestPart(true, true));
    if (part) drain(part->getInputStream(), budget);
  });
  attempt([&] {
    DWFCore::DWFString name;
    reader._getManifestFilename(name);
    drain(reader.openEntryStream(name, false), budget);
  });

  DWFManifest* manifest = nullptr;
  attempt([&] { manifest = reader.getManifest(); });
  if (manifest == nullptr) return 0;
  for (bool global : {false, true}) {
    std::unique_ptr<DWFManifest::SectionIterator> sections(global ? manifest->getGlobalSections()
                                                                   : manifest->getSections());
    for (; sections->hasCurrent(); sections->advance()) {
      DWFSection* section = sections->get();
      attempt([&] { section->readDescriptor(nullptr); });
      attempt([&] { delete section->getObjectDefinition(); });
      // The content definitions, loaded (the contents and their section content documents), and the
      // content presentations.
      attempt([&] { delete section->getContentDefinitions(nullptr, true); });
      attempt([&] { section->loadContentPresentations(); });
      std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section->getResourcesByMIME());
      for (; resources->hasCurrent() && budget > 0; resources->advance()) {
        DWFResource* resource = resources->value();
        attempt([&] { drain(resource->getInputStream(false), budget); });
      }
    }
  }
  return 0;
}
