// The version of the programs (the project's), as their --version prints it.
#pragma once

const char* CorvanaVersion();
