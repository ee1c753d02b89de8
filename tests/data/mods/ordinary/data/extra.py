def generate():
    return {}
