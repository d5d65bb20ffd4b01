// Choosing the device to configure, the same for the device list page and swpctl.
#pragma once

#include "app/records.h"

// `device` becomes the one every request goes to (null keeps the record as it is: the demonstration runs
// without a device), and the settings read from or meant for the device chosen before are forgotten.
void ChooseDevice(const tag_DEVICE_INFO* device);
