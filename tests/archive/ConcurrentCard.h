#pragma once

#include "archive/Visita.h"

// The card that appender process `worker` writes as its `number`-th append: every field is filled and
// tells the two apart, so a card torn or mixed with another one shows.
TVisita concurrentCard(int worker, int number);
