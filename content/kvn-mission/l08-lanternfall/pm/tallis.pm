from: tallis

wren asked me to write if she
could not. She is fine. Keep
going. I am old, and I would
like to see a free city once
more.
