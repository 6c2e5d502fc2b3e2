// The DMM and end-sheet steps of a sheet's begin and end, in the order the layout reactor runs
// them: the DMM reactors hear of the sheet with fresh information and an empty node cache, and
// at the end the sheet's nodes, page properties and page resources go into the end-sheet data,
// which is then handed to the host's DWF writer. Each step is taken on its own: one that fails
// (a toolkit exception, memory) is skipped and the next still runs, so the sheet is always
// closed and handed over.
#ifndef EXTENSION_SHEETOUTPUT_H
#define EXTENSION_SHEETOUTPUT_H

class CEndSheetData;
class QxApPlotSheetReactorInfo;
class QxDMMReactorManagerImp;

// The begin of a sheet: the sheet info takes the host's sheet information, the node cache is
// reset (which makes the page's object definition resource), the page records are emptied and
// the begin-sheet notification goes out; then the end-sheet data forgets the sheet before and
// takes the host's release text.
void beginSheetOutput(QxDMMReactorManagerImp& manager, CEndSheetData& record, QxApPlotSheetReactorInfo* info);

// The end of a sheet: when the first plot device has the option "End Sheet Data", the "File
// Name" property; then the end-sheet notification with the host's sheet information, the page
// object definition, the page property and resource records, and the handover through the
// option (without it, the sheet's properties and resource are deleted).
void finishSheetOutput(QxDMMReactorManagerImp& manager, CEndSheetData& record, QxApPlotSheetReactorInfo* info);

#endif
