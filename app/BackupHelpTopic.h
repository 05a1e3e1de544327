#pragma once

#include "app/HelpTopic.h"

// The guide's page on the daily copies of the archives: where they are, which stay, and how to put one back.
HelpTopic backupHelpTopic();
