// A module that loads but lacks the window's entry point.
extern "C" int not_the_window(int argc)
{
    return argc;
}
