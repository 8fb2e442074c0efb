#pragma once
// The start-up and exit steps of every module, in one place: initialisations in dependency
// order, finalisations in the reverse order. The program entry runs them around its main
// block; nothing here relies on static constructors.

void IniModulos();
void DoneModulos();
