#pragma once
// Makes the controls inside a container editable or read-only: edit boxes
// become read-only (they stay enabled so that their text can still be
// selected and copied), the other kinds that take input are disabled, and
// everything else (labels, panels, group boxes, plain data grids) is left
// alone; containers are descended into.
#include <QWidget>

namespace frame {

void HabilitaControles(QWidget* Container, bool Habilitar);

}  // namespace frame
