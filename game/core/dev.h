#pragma once
// The hidden developer mode: on while the player id equals the developer code.
// The code is a setting (WRENDLE_DEV_CODE), 417205 unless set.

int developer_code();
bool is_dev_mode();
