#pragma once

class TfmMain;

// Attaches each built form to its item of the main window's menus (an item without a form
// stays disabled).
void ligaFormularios(TfmMain &principal);
