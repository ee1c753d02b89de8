# int() and float() read decimal digits of any script and Unicode white
# space around them; other digits (superscripts) are refused, and the error
# shows the text as given.
def attempt(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, type(e).__name__, e)


attempt('arabic-indic', lambda: int('\u0661\u0662\u0663'))
attempt('devanagari', lambda: int('\u0967\u0968'))
attempt('fullwidth in blanks', lambda: int(' \uff11\uff12 '))
attempt('underscore', lambda: int('\u0661\u0662_\u0663'))
attempt('base 16', lambda: int('\u0661\u0660', 16))
attempt('base 8', lambda: int('\u0661\u0660', 8))
attempt('base 0', lambda: int('\u0661\u0660', 0))
attempt('unicode spaces', lambda: int('\u00a0\u200312\u2028\u3000'))
attempt('tibetan', lambda: int('\u0f20\u0f21'))
attempt('mathematical', lambda: int('\U0001d7ce\U0001d7cf\U0001d7d8\U0001d7ff'))
attempt('mixed scripts', lambda: int('1\u0662\u0663'))
attempt('negative', lambda: int('-\u0665'))
attempt('superscript', lambda: int('\u00b2'))
attempt('superscript after', lambda: int('1\u00b2'))
attempt('letter', lambda: int('\u0661a'))
attempt('bytes', lambda: int(b'\xd9\xa1'))
attempt('float', lambda: float('\u0661\u0662.\u0665'))
attempt('float exponent', lambda: float('\u0661.\u0665e\u0661'))
attempt('float fullwidth', lambda: float('\uff11.5'))
attempt('float blanks', lambda: float('\u2003 \u0661_\u0662 '))
attempt('float superscript', lambda: float('\u00b2'))
attempt('float only blanks', lambda: float('\u3000'))
