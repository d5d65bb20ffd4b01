#include "link/chosendevice.h"

#include "app/globalvar.h"

// Copies the chosen device into the globals and resets the current and new settings.
void ChooseDevice(const tag_DEVICE_INFO* device) {
    if (device) g_Var.DevInfo = *device;
    g_Var.ResetIPSetting(g_Var.IPSetting);
    g_Var.ResetIPSetting(g_Var.NewIPSetting);
    g_Var.ResetWlProfile(g_Var.WlProfile);
    g_Var.ResetWlProfile(g_Var.NewWlProfile);
}
