#pragma once

// Programs that a test starts together wait at a gate, a file whose lock the test holds until every one of
// them is ready: they then start their work at the same moment. Says "ready" on the standard output, then
// waits; false when the gate cannot be opened or waited at.
bool waitAtGate(const char* gate);
