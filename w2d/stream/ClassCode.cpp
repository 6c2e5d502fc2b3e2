// The table of class names and their codes, for lookups by name and for messages.
#include "w2d/stream/ClassCode.h"

#include <cstring>

namespace {

struct Class_Row {
  const char* name;
  int32_t code;
};

const Class_Row class_rows[] = {
    {"WT_Unknown", WT_Class_Code::Unknown},
    {"WT_Author", WT_Class_Code::Author},
    {"WT_Background", WT_Class_Code::Background},
    {"WT_Code_Page", WT_Class_Code::Code_Page},
    {"WT_Color", WT_Class_Code::Color},
    {"WT_Color_Map", WT_Class_Code::Color_Map},
    {"WT_Comments", WT_Class_Code::Comments},
    {"WT_Compressed_Data_Moniker", WT_Class_Code::Compressed_Data_Moniker},
    {"WT_Contour_Set", WT_Class_Code::Contour_Set},
    {"WT_Copyright", WT_Class_Code::Copyright},
    {"WT_Creator", WT_Class_Code::Creator},
    {"WT_Creation_Time", WT_Class_Code::Creation_Time},
    {"WT_Dash_Pattern", WT_Class_Code::Dash_Pattern},
    {"WT_Description", WT_Class_Code::Description},
    {"WT_DWF_Header", WT_Class_Code::DWF_Header},
    {"WT_Embed", WT_Class_Code::Embed},
    {"WT_Embedded_Font", WT_Class_Code::Embedded_Font},
    {"WT_End_Of_DWF", WT_Class_Code::End_Of_DWF},
    {"WT_Fill", WT_Class_Code::Fill},
    {"WT_Fill_Pattern", WT_Class_Code::Fill_Pattern},
    {"WT_Filled_Ellipse", WT_Class_Code::Filled_Ellipse},
    {"WT_Gouraud_Polyline", WT_Class_Code::Gouraud_Polyline},
    {"WT_Gouraud_Polytriangle", WT_Class_Code::Gouraud_Polytriangle},
    {"WT_Image", WT_Class_Code::Image},
    {"WT_Inked_Area", WT_Class_Code::Inked_Area},
    {"WT_Keywords", WT_Class_Code::Keywords},
    {"WT_Layer", WT_Class_Code::Layer},
    {"WT_Layer_List", WT_Class_Code::Layer_List},
    {"WT_Line_Pattern", WT_Class_Code::Line_Pattern},
    {"WT_Line_Style", WT_Class_Code::Line_Style},
    {"WT_Line_Weight", WT_Class_Code::Line_Weight},
    {"WT_Marker_Size", WT_Class_Code::Marker_Size},
    {"WT_Marker_Symbol", WT_Class_Code::Marker_Symbol},
    {"WT_Merge_Control", WT_Class_Code::Merge_Control},
    {"WT_Modification_Time", WT_Class_Code::Modification_Time},
    {"WT_Named_View", WT_Class_Code::Named_View},
    {"WT_Named_View_List", WT_Class_Code::Named_View_List},
    {"WT_Trusted_Font_List", WT_Class_Code::Trusted_Font_List},
    {"WT_Object_Node", WT_Class_Code::Object_Node},
    {"WT_Object_Node_List", WT_Class_Code::Object_Node_List},
    {"WT_Pattern_Scale", WT_Class_Code::Pattern_Scale},
    {"WT_Line_Style::WT_Adapt_Patterns", WT_Class_Code::Line_Style_Adapt_Patterns},
    {"WT_Line_Style::WT_Line_Join", WT_Class_Code::Line_Style_Line_Join},
    {"WT_Line_Style::WT_Dash_Start_Cap", WT_Class_Code::Line_Style_Dash_Start_Cap},
    {"WT_Line_Style::WT_Dash_End_Cap", WT_Class_Code::Line_Style_Dash_End_Cap},
    {"WT_Line_Style::WT_Line_Start_Cap", WT_Class_Code::Line_Style_Line_Start_Cap},
    {"WT_Line_Style::WT_Line_End_Cap", WT_Class_Code::Line_Style_Line_End_Cap},
    {"WT_Line_Style::WT_Miter_Angle", WT_Class_Code::Line_Style_Miter_Angle},
    {"WT_Line_Style::WT_Miter_Length", WT_Class_Code::Line_Style_Miter_Length},
    {"WT_Text_Option_Scoring", WT_Class_Code::Text_Option_Scoring},
    {"WT_Origin", WT_Class_Code::Origin},
    {"WT_Outline_Ellipse", WT_Class_Code::Outline_Ellipse},
    {"WT_Plot_Info", WT_Class_Code::Plot_Info},
    {"WT_Polygon", WT_Class_Code::Polygon},
    {"WT_Polyline", WT_Class_Code::Polyline},
    {"WT_Polymarker", WT_Class_Code::Polymarker},
    {"WT_Polytriangle", WT_Class_Code::Polytriangle},
    {"WT_Projection", WT_Class_Code::Projection},
    {"WT_Source_Creation_Time", WT_Class_Code::Source_Creation_Time},
    {"WT_Source_Filename", WT_Class_Code::Source_Filename},
    {"WT_Source_Modification_Time", WT_Class_Code::Source_Modification_Time},
    {"WT_Subject", WT_Class_Code::Subject},
    {"WT_Text", WT_Class_Code::Text},
    {"WT_Title", WT_Class_Code::Title},
    {"WT_Units", WT_Class_Code::Units},
    {"WT_URL", WT_Class_Code::URL},
    {"WT_URL_List", WT_Class_Code::URL_List},
    {"WT_View", WT_Class_Code::View},
    {"WT_Viewport", WT_Class_Code::Viewport},
    {"WT_Viewport_Option_Viewport_Units", WT_Class_Code::Viewport_Option_Viewport_Units},
    {"WT_Visibility", WT_Class_Code::Visibility},
    {"WT_Font", WT_Class_Code::Font},
    {"WT_Font_Option_Font_Name", WT_Class_Code::Font_Option_Font_Name},
    {"WT_Font_Option_Charset", WT_Class_Code::Font_Option_Charset},
    {"WT_Font_Option_Pitch", WT_Class_Code::Font_Option_Pitch},
    {"WT_Font_Option_Family", WT_Class_Code::Font_Option_Family},
    {"WT_Font_Option_Style", WT_Class_Code::Font_Option_Style},
    {"WT_Font_Option_Height", WT_Class_Code::Font_Option_Height},
    {"WT_Font_Option_Rotation", WT_Class_Code::Font_Option_Rotation},
    {"WT_Font_Option_Width_Scale", WT_Class_Code::Font_Option_Width_Scale},
    {"WT_Font_Option_Spacing", WT_Class_Code::Font_Option_Spacing},
    {"WT_Font_Option_Oblique", WT_Class_Code::Font_Option_Oblique},
    {"WT_Font_Option_Flags", WT_Class_Code::Font_Option_Flags},
    {"WT_Text_Option_Overscore", WT_Class_Code::Text_Option_Overscore},
    {"WT_Text_Option_Underscore", WT_Class_Code::Text_Option_Underscore},
    {"WT_Text_Option_Bounds", WT_Class_Code::Text_Option_Bounds},
    {"WT_Text_Option_Reserved", WT_Class_Code::Text_Option_Reserved},
    {"WT_PNG_Group4_Image", WT_Class_Code::PNG_Group4_Image},
    {"WT_Plot_Optimized", WT_Class_Code::Plot_Optimized},
    {"WT_Group_Begin", WT_Class_Code::Group_Begin},
    {"WT_Group_End", WT_Class_Code::Group_End},
    {"WT_Block_Meaning", WT_Class_Code::Block_Meaning},
    {"WT_Encryption", WT_Class_Code::Encryption},
    {"WT_Orientation", WT_Class_Code::Orientation},
    {"WT_Alignment", WT_Class_Code::Alignment},
    {"WT_Password", WT_Class_Code::Password},
    {"WT_Guid", WT_Class_Code::Guid},
    {"WT_FileTime", WT_Class_Code::FileTime},
    {"WT_BlockRef", WT_Class_Code::BlockRef},
    {"WT_Directory", WT_Class_Code::Directory},
    {"WT_UserData", WT_Class_Code::UserData},
    {"WT_Pen_Pattern", WT_Class_Code::Pen_Pattern},
    {"WT_SignData", WT_Class_Code::SignData},
    {"WT_Guid_List", WT_Class_Code::Guid_List},
    {"WT_Font_Extension", WT_Class_Code::Font_Extension},
    {"WT_PenPat_Options", WT_Class_Code::PenPat_Options},
    {"WT_Macro_Definition", WT_Class_Code::Macro_Definition},
    {"WT_Macro_Draw", WT_Class_Code::Macro_Draw},
    {"WT_Macro_Scale", WT_Class_Code::Macro_Scale},
    {"WT_Macro_Index", WT_Class_Code::Macro_Index},
    {"WT_Text_Background", WT_Class_Code::Text_Background},
    {"WT_Text_HAlign", WT_Class_Code::Text_HAlign},
    {"WT_Text_VAlign", WT_Class_Code::Text_VAlign},
    {"WT_Overpost", WT_Class_Code::Overpost},
    {"WT_Delineate", WT_Class_Code::Delineate},
    {"WT_User_Fill_Pattern", WT_Class_Code::User_Fill_Pattern},
    {"WT_User_Hatch_Pattern", WT_Class_Code::User_Hatch_Pattern},
    {"WT_Contrast_Color", WT_Class_Code::Contrast_Color},
    {"WT_Attribute_URL", WT_Class_Code::Attribute_URL},};

constexpr int32_t row_count = static_cast<int32_t>(sizeof(class_rows) / sizeof(class_rows[0]));

}  // namespace

int32_t WT_Class_Code::for_class_name(const char* class_name) noexcept {
  if (class_name == nullptr) return -1;
  for (const Class_Row& row : class_rows)
    if (std::strcmp(row.name, class_name) == 0) return row.code;
  return -1;
}

const char* WT_Class_Code::class_name(int32_t code) noexcept {
  for (const Class_Row& row : class_rows)
    if (row.code == code) return row.name;
  return nullptr;
}

int32_t WT_Class_Code::class_count() noexcept { return row_count; }

const char* WT_Class_Code::class_name_at(int32_t position) noexcept {
  if (position < 0 || position >= row_count) return nullptr;
  return class_rows[position].name;
}
