#pragma once

class QWidget;

// The walk-in: opens a stay for a guest without a reservation in the free room under the cursor
// of the free-room list (the data module's qyDesocupado). Asks the rate and the stay's values,
// the cash opening when an advance is paid and the box is closed, the guest (the guest registry
// as a picker) and, when config.fnrh is "S", whether to preview the registration form; then
// writes everything in one transaction. Nothing is written when the operator gives up.
// True when the stay was opened.
bool AbreContaWalkin(QWidget *pai);
