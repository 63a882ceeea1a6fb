// SysTime.bin, which a computer may leave on the flash disk to set the device's clock.
#pragma once

/// Sets the clock from the file, unless that is short or holds no valid time, and deletes it.
void MPIR_SetSysTime();
