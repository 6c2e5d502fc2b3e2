// The default action of every slot of the action table. The attributes that a reading file
// copies into its current rendition are listed together in slot_actions below, each with the
// rendition member it goes to, so that what reading keeps is stated in one place.
#include "w2d/stream/DefaultActions.h"

#include <new>
#include <typeinfo>

#include "w2d/CompressedDataMoniker.h"
#include "w2d/Directory.h"
#include "w2d/EndOfDWF.h"
#include "w2d/Informational.h"
#include "w2d/NamedView.h"
#include "w2d/Origin.h"
#include "w2d/Timestamp.h"
#include "w2d/stream/Rendition.h"

namespace {

// Copies fail only when a member's storage cannot be had; the action then says so as a code,
// since an exception would unwind through the client's reading loop.
template <class Copy>
WT_Result::Enum guarded(Copy&& copy) {
  try {
    copy();
  } catch (const WT_Result& failure) {
    return failure.code() == WT_Result::Result_Done ? WT_Result::Result_No_Memory : failure.code();
  } catch (WT_Result::Enum failure) {
    return failure == WT_Result::Result_Done ? WT_Result::Result_No_Memory : failure;
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

// A class's own default action, whose failed copies come back as codes.
template <WT_Result::Enum (*Action)(WT_Object&, WT_File&)>
WT_Result::Enum guarded_action(WT_Object& object, WT_File& file) {
  WT_Result::Enum result = WT_Result::Result_Done;
  if (WT_Result::Enum failure = guarded([&] { result = Action(object, file); })) return failure;
  return result;
}

// A client may call an action with an object of another class; that is no object to copy.
// An object of exactly the class asked for, the common case, is told by its type alone.
template <class Class>
Class* as(WT_Object& object) {
  if (typeid(object) == typeid(Class)) return static_cast<Class*>(&object);
  return dynamic_cast<Class*>(&object);
}

// An attribute of the rendition proper, taken through its modify accessor so that its change
// bit is set.
template <class Class, Class& (WT_Rendition::*Modify)()>
WT_Result::Enum copy_attribute(WT_Object& object, WT_File& file) {
  Class* read = as<Class>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  return guarded([&] { (file.current_rendition().*Modify)() = *read; });
}

// A member of the rendering options, which keep their own change bits.
template <class Class, Class& (WT_Rendering_Options::*Member)() noexcept, uint32_t Bit>
WT_Result::Enum copy_rendering_option(WT_Object& object, WT_File& file) {
  Class* read = as<Class>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  return guarded([&] {
    (options.*Member)() = *read;
    options.mark_changed(Bit);
  });
}

// A member of the drawing info that a read object replaces whole: the units.
template <class Class, Class& (WT_Drawing_Info::*Member)() noexcept, uint32_t Bit>
WT_Result::Enum copy_drawing_info(WT_Object& object, WT_File& file) {
  Class* read = as<Class>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Drawing_Info& info = file.current_rendition().drawing_info();
  return guarded([&] {
    (info.*Member)() = *read;
    info.mark_changed(Bit);
  });
}

// Fill and delineation exclude each other: a fill read, on or off, switches delineation off.
WT_Result::Enum copy_fill(WT_Object& object, WT_File& file) {
  WT_Fill* read = as<WT_Fill>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Rendition& rendition = file.current_rendition();
  rendition.modify_fill() = *read;
  WT_Delineate& delineate = rendition.modify_delineate();
  delineate.set_materialized(false);
  delineate.set_on(false);
  return WT_Result::Result_Done;
}

// Likewise a delineate read, always on, switches the fill off.
WT_Result::Enum copy_delineate(WT_Object& object, WT_File& file) {
  WT_Delineate* read = as<WT_Delineate>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Rendition& rendition = file.current_rendition();
  rendition.modify_delineate() = *read;
  if (read->on()) {
    WT_Fill& fill = rendition.modify_fill();
    fill.set_materialized(false);
    fill.set_on(false);
  }
  return WT_Result::Result_Done;
}

// The name of a node number as the stream first gave it: the newest listed node of that number
// that carries a name (only named nodes are listed).
WT_Object_Node* named_node(WT_Object_Node_List& nodes, int32_t number) noexcept {
  WT_Object_Node* node = nodes.find_named(number);
  return node != nullptr && !node->name().is_empty() ? node : nullptr;
}

// The node read becomes the node in force. A stream names a node once and later gives its
// number alone, so a number read alone takes the name listed for it; a named node read is
// listed, as the writer lists the nodes whose names it has written.
WT_Result::Enum copy_object_node(WT_Object& object, WT_File& file) {
  WT_Object_Node* read = as<WT_Object_Node>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  return guarded([&] {
    WT_Object_Node& in_force = file.current_rendition().modify_object_node();
    in_force.copy_from(*read);
    if (!read->name().is_empty()) {
      // A copy that cannot be allocated only costs the name of later references.
      file.object_nodes().add_copy(*read);
      return;
    }
    if (WT_Object_Node* named = named_node(file.object_nodes(), read->number()))
      in_force.name() = named->name();
  });
}

// A font read carries only the options its mask names: those alone change the font in force.
WT_Result::Enum copy_font(WT_Object& object, WT_File& file) {
  WT_Font* read = as<WT_Font>(object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  return guarded([&] { WT_Font::assign_set_options(file.current_rendition().modify_font(), *read); });
}

using Slot = WT_Action_Slot;
using Info = WT_Drawing_Info;
using Options = WT_Rendering_Options;

struct Slot_Action {
  Slot::Enum slot;
  WT_Object_Handler action;
};

// Every slot not listed here does nothing (WT_File::ignore_object): the drawables, the
// header, the stream's structure and definition objects that the current rendition has no
// member for, the projection, and the slots of the classes that never dispatch.
const Slot_Action slot_actions[] = {
    // The rendition's attributes.
    {Slot::Attribute_URL_Action,
     copy_attribute<WT_Attribute_URL, &WT_Rendition::modify_attribute_url>},
    {Slot::BlockRef_Action, copy_attribute<WT_BlockRef, &WT_Rendition::modify_blockref>},
    {Slot::Code_Page_Action, copy_attribute<WT_Code_Page, &WT_Rendition::modify_code_page>},
    {Slot::Color_Action, copy_attribute<WT_Color, &WT_Rendition::modify_color>},
    {Slot::Color_Map_Action, copy_attribute<WT_Color_Map, &WT_Rendition::modify_color_map>},
    {Slot::Contrast_Color_Action,
     copy_attribute<WT_Contrast_Color, &WT_Rendition::modify_contrast_color>},
    {Slot::Dash_Pattern_Action,
     copy_attribute<WT_Dash_Pattern, &WT_Rendition::modify_dash_pattern>},
    {Slot::Delineate_Action, copy_delineate},
    {Slot::Fill_Action, copy_fill},
    {Slot::Fill_Pattern_Action,
     copy_attribute<WT_Fill_Pattern, &WT_Rendition::modify_fill_pattern>},
    {Slot::Font_Action, copy_font},
    {Slot::Font_Extension_Action,
     copy_attribute<WT_Font_Extension, &WT_Rendition::modify_font_extension>},
    {Slot::Layer_Action, WT_Layer::default_action},
    {Slot::Line_Pattern_Action, WT_Line_Pattern::default_action},
    {Slot::Line_Style_Action, WT_Line_Style::default_action},
    {Slot::Line_Weight_Action,
     copy_attribute<WT_Line_Weight, &WT_Rendition::modify_line_weight>},
    {Slot::Macro_Scale_Action,
     copy_attribute<WT_Macro_Scale, &WT_Rendition::modify_macro_scale>},
    {Slot::Macro_Index_Action,
     copy_attribute<WT_Macro_Index, &WT_Rendition::modify_macro_index>},
    {Slot::Marker_Size_Action,
     copy_attribute<WT_Marker_Size, &WT_Rendition::modify_marker_size>},
    {Slot::Marker_Symbol_Action,
     copy_attribute<WT_Marker_Symbol, &WT_Rendition::modify_marker_symbol>},
    {Slot::Merge_Control_Action,
     copy_attribute<WT_Merge_Control, &WT_Rendition::modify_merge_control>},
    {Slot::Object_Node_Action, copy_object_node},
    {Slot::Pen_Pattern_Action,
     copy_attribute<WT_Pen_Pattern, &WT_Rendition::modify_pen_pattern>},
    {Slot::Text_Background_Action,
     copy_attribute<WT_Text_Background, &WT_Rendition::modify_text_background>},
    {Slot::Text_HAlign_Action,
     copy_attribute<WT_Text_HAlign, &WT_Rendition::modify_text_halign>},
    {Slot::Text_VAlign_Action,
     copy_attribute<WT_Text_VAlign, &WT_Rendition::modify_text_valign>},
    {Slot::URL_Action, copy_attribute<WT_URL, &WT_Rendition::modify_url>},
    {Slot::User_Fill_Pattern_Action,
     copy_attribute<WT_User_Fill_Pattern, &WT_Rendition::modify_user_fill_pattern>},
    {Slot::User_Hatch_Pattern_Action,
     copy_attribute<WT_User_Hatch_Pattern, &WT_Rendition::modify_user_hatch_pattern>},
    {Slot::Viewport_Action, copy_attribute<WT_Viewport, &WT_Rendition::modify_viewport>},
    {Slot::Visibility_Action, copy_attribute<WT_Visibility, &WT_Rendition::modify_visibility>},

    // The rendering options.
    {Slot::Background_Action,
     copy_rendering_option<WT_Background, &Options::background, Options::Background_Bit>},
    {Slot::Inked_Area_Action,
     copy_rendering_option<WT_Inked_Area, &Options::inked_area, Options::Inked_Area_Bit>},
    {Slot::PenPat_Options_Action,
     copy_rendering_option<WT_PenPat_Options, &Options::penpat_options,
                           Options::PenPat_Options_Bit>},
    {Slot::Plot_Optimized_Action,
     copy_rendering_option<WT_Plot_Optimized, &Options::plot_optimized,
                           Options::Plot_Optimized_Bit>},
    {Slot::View_Action, copy_rendering_option<WT_View, &Options::view, Options::View_Bit>},

    // The drawing info.
    {Slot::Author_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Comments_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Copyright_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Creator_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Description_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Keywords_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Source_Filename_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Subject_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Title_Action, guarded_action<WT_Informational::default_action>},
    {Slot::Creation_Time_Action, guarded_action<WT_Timestamp::default_action>},
    {Slot::Modification_Time_Action, guarded_action<WT_Timestamp::default_action>},
    {Slot::Source_Creation_Time_Action, guarded_action<WT_Timestamp::default_action>},
    {Slot::Source_Modification_Time_Action, guarded_action<WT_Timestamp::default_action>},
    {Slot::Units_Action, copy_drawing_info<WT_Units, &Info::units, Info::Units_Bit>},
    {Slot::Named_View_Action, guarded_action<WT_Named_View::default_action>},
    {Slot::Plot_Info_Action, guarded_action<WT_Plot_Info::default_action>},

    // The stream's structure.
    {Slot::Compressed_Data_Moniker_Action, WT_Default_Actions::compressed_data_moniker},
    {Slot::Directory_Action, WT_Default_Actions::directory},
    {Slot::End_Of_DWF_Action, WT_End_Of_DWF::default_action},
    {Slot::Origin_Action, WT_Default_Actions::origin},
};

struct Action_Table {
  WT_Object_Handler actions[Slot::Slot_Count];

  Action_Table() noexcept {
    for (WT_Object_Handler& action : actions) action = WT_File::ignore_object;
    for (const Slot_Action& entry : slot_actions) actions[entry.slot] = entry.action;
  }
};

const Action_Table& action_table() noexcept {
  static const Action_Table table;
  return table;
}

}  // namespace

WT_Object_Handler WT_Default_Actions::for_slot(int32_t slot) noexcept {
  if (slot < 0 || slot >= Slot::Slot_Count) return WT_File::ignore_object;
  return action_table().actions[slot];
}

WT_Result::Enum WT_Default_Actions::dispatch(WT_Object& object, WT_File& file,
                                             WT_Action_Slot::Enum slot) {
  WT_Object_Handler action = file.action(slot);
  return action == nullptr ? WT_Result::Result_Not_Supported : action(object, file);
}

WT_Result::Enum WT_Default_Actions::compressed_data_moniker(WT_Object& object, WT_File& file) {
  auto* moniker = as<WT_Compressed_Data_Moniker>(object);
  if (moniker == nullptr) return WT_Result::Result_Not_Supported;
  // A run is being read while its kind is set, and also once its decompressor has met the run's
  // end until the '}' after it has been read: a marker read then came out of the run too.
  if (file.decompression_kind() != 0 || file.decompressor() != nullptr)
    return WT_Result::Result_Bad_Stream_Data;
  const int32_t code = moniker->compression_code();
  if (code != WT_Compressed_Data_Moniker::LZ && code != WT_Compressed_Data_Moniker::Zlib &&
      code != WT_Compressed_Data_Moniker::LZ_Alternate)
    return WT_Result::Result_Bad_Stream_Data;
  file.set_decompression_kind(code);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Default_Actions::origin(WT_Object& object, WT_File& file) {
  auto* origin = as<WT_Origin>(object);
  if (origin == nullptr) return WT_Result::Result_Not_Supported;
  file.to_relative_point(origin->origin());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Default_Actions::directory(WT_Object& object, WT_File& file) {
  return WT_Directory::default_action(object, file);
}
