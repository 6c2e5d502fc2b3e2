// The dash-pattern list frees what it holds.
#include "w2d/DashPatternList.h"

WT_Dash_Pattern_List::~WT_Dash_Pattern_List() { delete_all_items(); }
