// The line pattern's name table and comparison; reading and writing come with its opcode.
#include "w2d/LinePattern.h"

#include "w2d/stream/File.h"

namespace {

struct Pattern_Names {
  const char* name;
  const char* alternate;
};

// Indexed by pattern number. Spellings with blanks can be read only as quoted tokens.
const Pattern_Names pattern_names[WT_Line_Pattern::Count] = {
    {"", ""},
    {"Solid", "----"},
    {"Dashed", "- -"},
    {"Dotted", "...."},
    {"Dash_Dot", "-.-."},
    {"Short_Dash", "- - "},
    {"Medium_Dash", "Medium_Dash"},
    {"Long_Dash", "Long_Dash"},
    {"Short_Dash_X2", "..."},
    {"Medium_Dash_X2", "Medium_Dash_X2"},
    {"Long_Dash_X2", "-- --"},
    {"Medium_Long_Dash", "Medium_Long_Dash"},
    {"Medium_Dash_Short_Dash_Short_Dash", "-..."},
    {"Long_Dash_Short_Dash", "Long_Dash_Short_Dash"},
    {"Long_Dash_Dot_Dot", "-..-.."},
    {"Long_Dash_Dot", "-.."},
    {"Medium_Dash_Dot_Short_Dash_Dot", "center"},
    {"Sparse_Dot", "phantom"},
    {"ISO_Dash", "__ __"},
    {"ISO_Dash_Space", "__    __"},
    {"ISO_Long_Dash_Dot", "____ . ____"},
    {"ISO_Long_Dash_Double_Dot", "____ .. ____"},
    {"ISO_Long_Dash_Triple_Dot", "____ ... ____"},
    {"ISO_Dot", ". . . . . . ."},
    {"ISO_Long_Dash_Short_Dash", "____ __ ____"},
    {"ISO_Long_Dash_Double_Short_Dash", "____ __ __ ____"},
    {"ISO_Dash_Dot", "__ . __"},
    {"ISO_Double_Dash_Dot", "__ __ . __ __"},
    {"ISO_Dash_Double_Dot", "__ . . __ . ."},
    {"ISO_Double_Dash_Double_Dot", "__ __ . . __ __"},
    {"ISO_Dash_Triple_Dot", "__ . . . __ . . ."},
    {"ISO_Double_Dash_Triple_Dot", "__ __ . . . __ __"},
    {"Decorated_Tracks", ""},
    {"Decorated_Wide_Tracks", ""},
    {"Decorated_Circle_Fence", ""},
    {"Decorated_Square_Fence", ""},
};

}  // namespace

WT_Result::Enum WT_Line_Pattern::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_line_pattern(), file);
}

bool WT_Line_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Line_Pattern) return false;
  return static_cast<const WT_Line_Pattern&>(other).m_pattern == m_pattern;
}

const char* WT_Line_Pattern::name(int32_t pattern) noexcept {
  if (pattern < 0 || pattern >= Count) return nullptr;
  return pattern_names[pattern].name;
}

const char* WT_Line_Pattern::alternate_name(int32_t pattern) noexcept {
  if (pattern < 0 || pattern >= Count) return nullptr;
  return pattern_names[pattern].alternate;
}
