// The yes/no questions the play area asks before harmful acts (the
// PlayAreaQuestions of view/MapGump.h), asked with the front end's yes/no
// gump.  InstallLogin installs them.
#pragma once

class PlayAreaQuestions;

PlayAreaQuestions& LoginPlayAreaQuestions();
