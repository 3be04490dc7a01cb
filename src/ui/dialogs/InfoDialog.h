#pragma once

#include "framework/platform/TRModalDialog.h"

namespace tavvy {

/// Opens the parents' dialog (like us, contact us, rate us) on `parent`. Null when its layout can't be loaded.
TRModalDialog* popUpInfoDialog(Node& parent, int z, TRModalDialog::DialogCallback onClose);

}  // namespace tavvy
