#pragma once
// Starts the host bridges at application start-up, once the host is chosen (setHostBridge).

namespace game {

// In this order: the host information (tarn::JniAbout), the ads bridge (JniAdAbout), then
// the analytics (AnalyticsManager). Main thread.
void initHostBridges();

}  // namespace game
