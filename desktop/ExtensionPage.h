#pragma once

// Puts the extension's page, Ziduz.html, into the host's installation folder when it is not
// there yet; an existing page is left as it is. False when it could not be written.
bool InstallExtensionPage();
