#pragma once
// The item roles a grid's model answers beyond Qt's own. A program that
// drives the module's windows from outside (the host) finds a grid's rows by
// their fields through them; the value is part of what both sides agree on.
namespace ui {

// The row's fields, every one of them, shown or not: a map of field name to
// its value as text (a null value is an empty text).
inline constexpr int RecordRole = 0x0100 + 1;  // Qt::UserRole + 1

}  // namespace ui
