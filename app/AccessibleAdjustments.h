#pragma once

namespace pictra {

// Installs, once per process, what Qt's own accessible interfaces leave out for PICTRA's
// controls, as a screen reader reads them: the card list keeps its own name whatever card is
// chosen (Qt names a closed combo box by its current entry on Linux), with the chosen card as
// its value and its path in the description; the picture list says that it takes several marks;
// a text that only shows is not editable.
// Everything else is Qt's interface of the control, unchanged.
void InstallAccessibleAdjustments();

}  // namespace pictra
