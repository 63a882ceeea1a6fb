// The smallest engine, for the tests of LoadLibrary.

extern "C" int Twice(int value)
{
    return 2 * value;
}
